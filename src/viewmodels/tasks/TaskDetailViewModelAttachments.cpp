// The attachments card of the task detail panel: list, upload, removal and previews. Changes
// show only after the backend confirmed them; the busy markers are set before the first await.

#include "services/domain/UserFacingMessage.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/domain/CancellationRules.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskAttachmentUploadRequest.h"
#include "services/workspace/ActivityLogService.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <algorithm>
#include <utility>

// Replaces the list and hands it to the row model, then always emits: there is no equality check,
// so every load, upload and removal redraws the card.
void TaskDetailViewModel::setAttachments(QList<TaskAttachment> attachments)
{
    m_attachments = std::move(attachments);
    m_attachmentRows->setRows(m_attachments);
    emit attachmentsChanged();
}

// Emits only when the state really differs, so setting loaded twice after an upload does not
// signal twice.
void TaskDetailViewModel::setAttachmentLoadState(LoadState state)
{
    if (m_attachmentLoadState == state)
        return;
    m_attachmentLoadState = std::move(state);
    emit attachmentLoadStateChanged();
}

// A nullopt message clears the banner; an equal message is ignored.
void TaskDetailViewModel::setAttachmentErrorMessage(std::optional<QString> message)
{
    if (m_attachmentErrorMessage == message)
        return;
    m_attachmentErrorMessage = std::move(message);
    emit attachmentErrorMessageChanged();
}

// The preview URL property is derived from this path, so a change of path is announced as a URL
// change.
void TaskDetailViewModel::setAttachmentPreviewPath(std::optional<QString> path)
{
    if (m_attachmentPreviewPath == path)
        return;
    m_attachmentPreviewPath = std::move(path);
    emit attachmentPreviewURLChanged();
}

QString TaskDetailViewModel::preparingPreviewAttachmentIdText() const
{
    // The id is written in upper case without braces; with no preview being prepared the text is
    // empty.
    return m_preparingPreviewAttachmentId ? m_preparingPreviewAttachmentId->toString(QUuid::WithoutBraces).toUpper()
                                          : QString();
}

QString TaskDetailViewModel::removingAttachmentIdText() const
{
    return m_removingAttachmentId ? m_removingAttachmentId->toString(QUuid::WithoutBraces).toUpper() : QString();
}

QUrl TaskDetailViewModel::attachmentPreviewURLValue() const
{
    // With no copy on disk the URL is empty rather than pointing anywhere.
    return m_attachmentPreviewPath ? QUrl::fromLocalFile(*m_attachmentPreviewPath) : QUrl();
}

QCoro::Task<> TaskDetailViewModel::loadAttachments()
{
    // The guard turns null if the view model is destroyed during the await, and every path after
    // an await checks it before touching members.
    QPointer<TaskDetailViewModel> self(this);
    const auto repository = m_attachmentsRepo;
    setAttachmentLoadState(LoadState::loading());
    std::optional<QList<TaskAttachment>> fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await repository->fetchAttachments(m_task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A failure shows as an error state only when userFacingMessage yields a sentence; otherwise
    // the state is left as loading.
    if (failure) {
        if (const std::optional<QString> message = userFacingMessage(failure))
            setAttachmentLoadState(LoadState::error(*message));
        co_return;
    }
    setAttachments(*fetched);
    setAttachmentLoadState(LoadState::loaded());
}

QCoro::Task<> TaskDetailViewModel::loadAttachmentsIfNeeded()
{
    // Only an idle or error state starts a fetch, so repeated calls while loading or after success
    // cost nothing and a failed load can be retried.
    if (m_attachmentLoadState.is(LoadState::Kind::loading) || m_attachmentLoadState.is(LoadState::Kind::loaded))
        co_return;
    co_await loadAttachments();
}

QCoro::Task<> TaskDetailViewModel::addAttachment(QString filePath)
{
    QPointer<TaskDetailViewModel> self(this);
    const auto repository = m_attachmentsRepo;
    // Order of refusals: a running upload ends the call silently, then the count limit and a
    // missing sign-in each set a banner. With the count at maximumAttachments, say 10 of 10, the
    // upload is refused before any file is read.
    if (m_isUploadingAttachment)
        co_return;
    if (m_attachments.size() >= maximumAttachments) {
        setAttachmentErrorMessage(
            QString::fromUtf8(TaskAttachmentError(TaskAttachmentError::Kind::maximumCount).what()));
        co_return;
    }
    const std::optional<QUuid> user = currentUserId();
    if (!user) {
        setAttachmentErrorMessage(QString::fromUtf8(TaskAttachmentError(TaskAttachmentError::Kind::signedOut).what()));
        co_return;
    }
    // The pending name and the uploading flag are set before the first await, so a second click
    // during the upload hits the guard above.
    setAttachmentErrorMessage(std::nullopt);
    m_pendingAttachmentName = QFileInfo(filePath).fileName();
    m_isUploadingAttachment = true;
    emit busyChanged();

    // The task id is taken before the await so the upload and the refresh after it both target the
    // task that was open at the click.
    const QUuid taskId = m_task.id;
    std::optional<TaskAttachment> uploaded;
    std::exception_ptr failure;
    try {
        uploaded = co_await repository->uploadAttachment(filePath, taskId, *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        setAttachmentErrorMessage(userFacingMessage(failure));
    } else {
        QList<TaskAttachment> attachments = m_attachments;
        attachments.append(*uploaded);
        // Stable sort by creation time, oldest first; attachments with equal times keep their
        // order in the list.
        std::stable_sort(attachments.begin(), attachments.end(),
                         [](const TaskAttachment &a, const TaskAttachment &b) { return a.createdAt < b.createdAt; });
        setAttachments(std::move(attachments));
        setAttachmentLoadState(LoadState::loaded());
        m_activityLog->log(*user, QStringLiteral("added attachment: ") + uploaded->originalName,
                           ActivityEvent::TargetType::task, m_task.id, m_task.title);
        // The server list is fetched again after the local insert; a failed refresh is swallowed,
        // keeps the local list and only sets a banner.
        std::optional<QList<TaskAttachment>> refreshed;
        try {
            refreshed = co_await repository->fetchAttachments(taskId);
        } catch (...) {
        }
        if (!self)
            co_return;
        if (refreshed)
            setAttachments(*refreshed);
        else
            setAttachmentErrorMessage(QStringLiteral("Attachment added, but the list could not refresh."));
    }
    // Busy state is cleared on failure and success alike; only a destroyed view model skips it.
    m_pendingAttachmentName.reset();
    m_isUploadingAttachment = false;
    emit busyChanged();
}

QCoro::Task<> TaskDetailViewModel::removeAttachment(TaskAttachment attachment)
{
    QPointer<TaskDetailViewModel> self(this);
    const auto repository = m_attachmentsRepo;
    // One removal at a time, and an attachment no longer listed is ignored rather than deleted.
    if (m_removingAttachmentId)
        co_return;
    if (std::none_of(m_attachments.cbegin(), m_attachments.cend(),
                     [&](const TaskAttachment &listed) { return listed.id == attachment.id; }))
        co_return;
    setAttachmentErrorMessage(std::nullopt);
    m_removingAttachmentId = attachment.id;
    emit busyChanged();
    // Any preview is closed before the delete; this also bumps the preview generation, so a
    // download still running for any attachment is discarded when it returns.
    clearAttachmentPreview();

    std::exception_ptr failure;
    try {
        co_await repository->deleteAttachment(attachment);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        setAttachmentErrorMessage(userFacingMessage(failure));
    } else {
        // The list is filtered locally by id instead of fetched again.
        QList<TaskAttachment> attachments;
        for (const TaskAttachment &listed : m_attachments) {
            if (listed.id != attachment.id)
                attachments.append(listed);
        }
        setAttachments(std::move(attachments));
        setAttachmentLoadState(LoadState::loaded());
        recordActivity(QStringLiteral("removed attachment: ") + attachment.originalName);
    }
    m_removingAttachmentId.reset();
    emit busyChanged();
}

QCoro::Task<> TaskDetailViewModel::previewAttachment(TaskAttachment attachment)
{
    QPointer<TaskDetailViewModel> self(this);
    const auto repository = m_attachmentsRepo;
    setAttachmentErrorMessage(std::nullopt);
    // A download is already running: the generation moves on so its result is dropped, the newest
    // click replaces any earlier queued one, and the running loop below picks it up.
    if (m_preparingPreviewAttachmentId) {
        // The running download writes the task's one preview folder; the newer click runs
        // after it, so the two never write the folder at once and the newer one is shown.
        ++m_attachmentPreviewRequestGeneration;
        m_queuedPreview = attachment;
        m_preparingPreviewAttachmentId = attachment.id;
        emit busyChanged();
        co_return;
    }
    const QUuid taskId = m_task.id;
    std::optional<TaskAttachment> next = std::move(attachment);
    // Each pass downloads one attachment under a fresh token. Example: click A gets token 1; click
    // B bumps to 2 and queues B; A returns, 2 differs from 1, so B is taken and downloaded under
    // token 3; B returns with 3 unchanged and its path is shown.
    while (next) {
        const TaskAttachment current = *next;
        next.reset();
        const quint64 token = ++m_attachmentPreviewRequestGeneration;
        m_preparingPreviewAttachmentId = current.id;
        emit busyChanged();

        std::optional<QString> path;
        std::exception_ptr failure;
        try {
            path = co_await repository->downloadPreview(current);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            // No one is left to show the copy, so the task's preview folder is removed using the
            // id captured before the await.
            repository->removePreview(taskId);
            co_return;
        }
        if (m_attachmentPreviewRequestGeneration != token) {
            // Another click or a close came meanwhile: this copy is never shown.
            next = std::exchange(m_queuedPreview, std::nullopt);
            // The generation moved but nothing is queued, as after a close: the stale copy is
            // deleted.
            if (!next)
                repository->removePreview(taskId);
        } else if (!failure) {
            setAttachmentPreviewPath(path);
        } else if (!isCancellationError(failure)) {
            setAttachmentErrorMessage(QStringLiteral("Could not open ") + current.originalName + QStringLiteral(". ")
                                      + userFacingMessage(failure).value_or(QString()));
        } else {
            repository->removePreview(taskId);
        }
    }
    // Only the loop's owner resets the marker, after the last queued click has been served; a
    // queued click returned early without touching it.
    m_preparingPreviewAttachmentId.reset();
    emit busyChanged();
}

void TaskDetailViewModel::clearAttachmentPreview()
{
    // Bumping the generation makes any download in flight discard its result, and dropping the
    // queue stops the loop from starting another.
    ++m_attachmentPreviewRequestGeneration;
    m_queuedPreview.reset();
    setAttachmentPreviewPath(std::nullopt);
    m_attachmentsRepo->removePreview(m_task.id);
}

bool TaskDetailViewModel::openAttachmentPreview()
{
    if (!m_attachmentPreviewPath)
        return false;
    // Only the copy the repository wrote into this task's preview folder, and only a type the
    // attachment rules accept, goes to the desktop: never a program or a path from elsewhere.
    const QFileInfo file(*m_attachmentPreviewPath);
    // canonicalPath is empty when the folder does not exist, and the file's canonical path is
    // empty when the file is missing, so either case fails the comparison below and is refused.
    const QString folder = QDir(m_attachmentsRepo->previewFolder(m_task.id)).canonicalPath();
    // The extension is lower-cased before the table lookup, so a copy named with an upper-case
    // extension matches the same entry.
    const QString extension = TaskAttachmentUploadRequest::pathExtension(file.fileName()).toLower();
    QString refusal;
    if (folder.isEmpty() || file.canonicalPath() != folder)
        refusal = QStringLiteral("the copy is not in the task's preview folder");
    else if (!TaskAttachmentUploadRequest::mimeTypesByExtension().contains(extension))
        refusal = QStringLiteral("its type is not one the desktop may open");
    else if (!m_environment.openExternally(QUrl::fromLocalFile(file.canonicalFilePath())))
        refusal = QStringLiteral("the desktop did not open it");
    if (refusal.isEmpty())
        return true;
    qCWarning(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("Could not open the attachment preview %1: %2").arg(file.filePath(), refusal);
    // The message names the attachment as the user uploaded it: the preview file name is mapped
    // back through previewFileName, the last match winning, and the on-disk name stays when none
    // matches.
    QString name = file.fileName();
    for (const TaskAttachment &attachment : std::as_const(m_attachments)) {
        if (TaskAttachmentRepository::previewFileName(attachment) == name)
            name = attachment.originalName;
    }
    setAttachmentErrorMessage(QStringLiteral("Could not open ") + name + u'.');
    return false;
}
