/*
 * Owns one task's attachment list and the coroutines that load, upload, remove and preview
 * attachments through the shared repository, pushing each confirmed list into the QML row model.
 * Each coroutine that awaits the repository holds a QPointer to itself and a copy of the
 * repository pointer, so after the await it can stop if the object went. Uploads run one at a
 * time, as do removals, each guarded by its busy marker. Previews run in a loop steered by a
 * generation counter and a one-slot queue. The setters emit only on change, except the one for the
 * list, which always emits.
 */
#include "viewmodels/tasks/TaskDetailAttachments.h"

#include "platform/logging/AppLog.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskAttachmentError.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskAttachmentUploadRequest.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <algorithm>
#include <utility>

TaskDetailAttachments::TaskDetailAttachments(QUuid taskId, TaskPageEnvironment environment,
                                             std::shared_ptr<TaskAttachmentRepository> repository, QObject *parent)
    : QObject(parent), m_taskId(taskId), m_environment(std::move(environment)), m_repository(std::move(repository)),
      m_rows(new TaskAttachmentListModel(this))
{
}

// Always emits, even for an equal list; the row model decides for itself whether its count
// changed.
void TaskDetailAttachments::setAttachments(QList<TaskAttachment> attachments)
{
    m_attachments = std::move(attachments);
    m_rows->setRows(m_attachments);
    emit attachmentsChanged();
}

void TaskDetailAttachments::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TaskDetailAttachments::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void TaskDetailAttachments::setPreviewPath(std::optional<QString> path)
{
    if (m_previewPath == path)
        return;
    m_previewPath = std::move(path);
    emit previewURLChanged();
}

QUrl TaskDetailAttachments::previewURL() const
{
    return m_previewPath ? QUrl::fromLocalFile(*m_previewPath) : QUrl();
}

QCoro::Task<> TaskDetailAttachments::load()
{
    // Both copies are taken before the await, so the repository stays reachable through the shared
    // pointer even if this object is destroyed meanwhile.
    QPointer<TaskDetailAttachments> self(this);
    const auto repository = m_repository;
    setLoadState(LoadState::loading());
    std::optional<QList<TaskAttachment>> fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await repository->fetchAttachments(m_taskId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // A failure with no user-facing message sets no error state.
        if (const std::optional<QString> message = userFacingMessage(failure))
            setLoadState(LoadState::error(*message));
        co_return;
    }
    setAttachments(*fetched);
    setLoadState(LoadState::loaded());
}

QCoro::Task<> TaskDetailAttachments::loadIfNeeded()
{
    // Any state other than loading or loaded triggers a fetch, so a load that ended in error can
    // be retried.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load();
}

QCoro::Task<std::optional<TaskAttachment>> TaskDetailAttachments::add(QString filePath, std::optional<QUuid> user)
{
    QPointer<TaskDetailAttachments> self(this);
    const auto repository = m_repository;
    // A second upload while one runs is refused without an error. The count limit and a missing
    // user each set an error instead.
    if (m_isUploading)
        co_return std::nullopt;
    if (m_attachments.size() >= maximumAttachments) {
        setErrorMessage(QString::fromUtf8(TaskAttachmentError(TaskAttachmentError::Kind::maximumCount).what()));
        co_return std::nullopt;
    }
    if (!user) {
        setErrorMessage(QString::fromUtf8(TaskAttachmentError(TaskAttachmentError::Kind::signedOut).what()));
        co_return std::nullopt;
    }
    setErrorMessage(std::nullopt);
    m_pendingName = QFileInfo(filePath).fileName();
    m_isUploading = true;
    emit busyChanged();

    // The id is copied so that the refresh after the await does not read a member of an object
    // that may be gone.
    const QUuid taskId = m_taskId;
    std::optional<TaskAttachment> uploaded;
    std::exception_ptr failure;
    try {
        uploaded = co_await repository->uploadAttachment(filePath, taskId, *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    if (failure) {
        setErrorMessage(userFacingMessage(failure));
    } else {
        QList<TaskAttachment> attachments = m_attachments;
        attachments.append(*uploaded);
        // The upload is shown at once, in creation-time order. The sort is stable, so attachments
        // with equal times keep their list order.
        std::stable_sort(attachments.begin(), attachments.end(),
                         [](const TaskAttachment &a, const TaskAttachment &b) { return a.createdAt < b.createdAt; });
        setAttachments(std::move(attachments));
        setLoadState(LoadState::loaded());
        std::optional<QList<TaskAttachment>> refreshed;
        try {
            // A refresh failure is swallowed because the upload already succeeded; only the notice
            // below is shown.
            refreshed = co_await repository->fetchAttachments(taskId);
        } catch (...) {
        }
        // If the object went during the refresh, the attachment is still answered, since the
        // backend holds it.
        if (!self)
            co_return uploaded;
        if (refreshed)
            setAttachments(*refreshed);
        else
            setErrorMessage(QStringLiteral("Attachment added, but the list could not refresh."));
    }
    m_pendingName.reset();
    m_isUploading = false;
    emit busyChanged();
    co_return uploaded;
}

QCoro::Task<bool> TaskDetailAttachments::remove(TaskAttachment attachment)
{
    QPointer<TaskDetailAttachments> self(this);
    const auto repository = m_repository;
    // Only one removal runs at a time, and only of an attachment that is still listed.
    if (m_removingId)
        co_return false;
    if (std::none_of(m_attachments.cbegin(), m_attachments.cend(),
                     [&](const TaskAttachment &listed) { return listed.id == attachment.id; }))
        co_return false;
    setErrorMessage(std::nullopt);
    m_removingId = attachment.id;
    emit busyChanged();
    // Any preview that is shown or being prepared is dropped first. The generation bump inside
    // clearPreview makes a running download discard its result.
    clearPreview();

    std::exception_ptr failure;
    try {
        co_await repository->deleteAttachment(attachment);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        setErrorMessage(userFacingMessage(failure));
    } else {
        QList<TaskAttachment> attachments;
        for (const TaskAttachment &listed : m_attachments) {
            if (listed.id != attachment.id)
                attachments.append(listed);
        }
        setAttachments(std::move(attachments));
        setLoadState(LoadState::loaded());
    }
    m_removingId.reset();
    emit busyChanged();
    co_return !failure;
}

QCoro::Task<> TaskDetailAttachments::preview(TaskAttachment attachment)
{
    QPointer<TaskDetailAttachments> self(this);
    const auto repository = m_repository;
    setErrorMessage(std::nullopt);
    if (m_preparingPreviewId) {
        // The running download writes the task's one preview folder; the newer click runs
        // after it, so the two never write the folder at once and the newer one is shown.
        ++m_previewGeneration;
        // A newer click during the wait overwrites this slot, so only the latest queued attachment
        // runs.
        m_queuedPreview = attachment;
        // The busy marker moves to the latest click at once, before its download starts.
        m_preparingPreviewId = attachment.id;
        emit busyChanged();
        co_return;
    }
    const QUuid taskId = m_taskId;
    // The loop runs the first attachment, then each queued one whose click made the previous
    // download stale.
    std::optional<TaskAttachment> next = std::move(attachment);
    while (next) {
        const TaskAttachment current = *next;
        next.reset();
        // Each download takes a fresh token. Any later click, or a call to clearPreview, makes the
        // token unequal to the counter.
        const quint64 token = ++m_previewGeneration;
        m_preparingPreviewId = current.id;
        emit busyChanged();

        std::optional<QString> path;
        std::exception_ptr failure;
        try {
            path = co_await repository->downloadPreview(current);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            // The panel is gone, so the task's preview copies are removed; the repository is still
            // reachable through the copied pointer.
            repository->removePreview(taskId);
            co_return;
        }
        if (m_previewGeneration != token) {
            // Another click or a close came meanwhile: this copy is never shown.
            next = std::exchange(m_queuedPreview, std::nullopt);
            // A stale download with nothing queued comes from a close, so its copy is deleted.
            if (!next)
                repository->removePreview(taskId);
        } else if (!failure) {
            setPreviewPath(path);
        } else if (!isCancellationError(failure)) {
            // For example: "Could not open report.pdf. " followed by the failure's message, or
            // with nothing after the period when there is no message.
            setErrorMessage(QStringLiteral("Could not open ") + current.originalName + QStringLiteral(". ")
                            + userFacingMessage(failure).value_or(QString()));
        } else {
            // A cancelled download shows no error, and the task's preview copies are removed.
            repository->removePreview(taskId);
        }
    }
    // Reached only once the queue is empty; the busy marker clears only then.
    m_preparingPreviewId.reset();
    emit busyChanged();
}

void TaskDetailAttachments::clearPreview()
{
    // Bumping the generation makes a running preview download discard its result when it returns.
    ++m_previewGeneration;
    m_queuedPreview.reset();
    setPreviewPath(std::nullopt);
    m_repository->removePreview(m_taskId);
}

bool TaskDetailAttachments::openPreview()
{
    if (!m_previewPath)
        return false;
    // Only the copy the repository wrote into this task's preview folder, and only a type the
    // attachment rules accept, goes to the desktop: never a program or a path from elsewhere.
    const QFileInfo file(*m_previewPath);
    // canonicalPath is empty when the folder does not exist, and that refuses the open.
    const QString folder = QDir(m_repository->previewFolder(m_taskId)).canonicalPath();
    const QString extension = TaskAttachmentUploadRequest::pathExtension(file.fileName()).toLower();
    QString refusal;
    // Both sides are canonical paths, so links and dot segments are resolved before the folder is
    // compared.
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
    QString name = file.fileName();
    // Maps the copy's file name back to the attachment's original name for the message. If several
    // attachments match, the last one wins.
    for (const TaskAttachment &attachment : std::as_const(m_attachments)) {
        if (TaskAttachmentRepository::previewFileName(attachment) == name)
            name = attachment.originalName;
    }
    setErrorMessage(QStringLiteral("Could not open ") + name + u'.');
    return false;
}

#include "moc_TaskDetailAttachments.cpp"
