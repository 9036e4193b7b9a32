/*
 * Backs the task detail's attachments card: it reads attachment state from TaskDetailViewModel,
 * applies the rules of MacTaskAttachmentPresentation to it, and starts the model's add, remove,
 * load and preview work in the background. Its own state is view-side only: the removal awaiting
 * confirmation, the hovered attachment id, the name of the attachment asked to preview, and the
 * classified preview. Model signals are passed on as stateChanged, and each change of the preview
 * path runs previewPrepared, which classifies and reads the prepared copy.
 */
#include "MacTaskAttachmentsCard.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/taskdetail/MacTaskAttachmentPresentation.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QFileInfo>

using AttachmentPresentation = MacTaskAttachmentPresentation;

namespace {

void startAttachmentWork(QCoro::Task<> work)
{
    // The task is handed to runInBackground with the UI log and is not awaited by the caller.
    zelvor::async::runInBackground(std::move(work), zelvor::logging::AppLog::ui());
}

} // namespace

MacTaskAttachmentsCard::~MacTaskAttachmentsCard()
{
    // Leaving the screen closes the preview and removes the private copies.
    if (m_viewModel)
        m_viewModel->clearAttachmentPreview();
}

void MacTaskAttachmentsCard::setViewModel(TaskDetailViewModel *model)
{
    if (model == m_viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = model;
    // Another task's model: a removal, hover or preview asked for on the previous task is not
    // carried over to this one.
    m_pendingRemoval.reset();
    m_hoveredId.clear();
    m_previewingName.clear();
    if (model) {
        // All six state signals feed the single stateChanged, so any of them reports the whole
        // card as changed.
        for (auto signal : {&TaskDetailViewModel::attachmentsChanged, &TaskDetailViewModel::attachmentLoadStateChanged,
                            &TaskDetailViewModel::busyChanged, &TaskDetailViewModel::attachmentErrorMessageChanged,
                            &TaskDetailViewModel::directoryChanged, &TaskDetailViewModel::taskChanged})
            connect(model, signal, this, &MacTaskAttachmentsCard::stateChanged);
        connect(model, &TaskDetailViewModel::attachmentPreviewURLChanged, this,
                &MacTaskAttachmentsCard::previewPrepared);
    }
    // Both run even for a null model, so the view and the preview fields follow the new model or
    // are cleared.
    emit stateChanged();
    previewPrepared();
}

QString MacTaskAttachmentsCard::headerControl() const
{
    // Without a model the card acts as empty: a count of 0 and no upload, which gives the add
    // control.
    const int count = m_viewModel ? static_cast<int>(m_viewModel->attachments().size()) : 0;
    switch (AttachmentPresentation::headerControl(count, m_viewModel && m_viewModel->isUploadingAttachment())) {
    case AttachmentPresentation::HeaderControl::progress:
        return QStringLiteral("progress");
    case AttachmentPresentation::HeaderControl::addButton:
        return QStringLiteral("add");
    case AttachmentPresentation::HeaderControl::limitReached:
        return QStringLiteral("limit");
    }
    return {};
}

QString MacTaskAttachmentsCard::limitTooltip() const
{
    return AttachmentPresentation::limitTooltip();
}

QStringList MacTaskAttachmentsCard::nameFilters() const
{
    return AttachmentPresentation::fileDialogNameFilters();
}

QString MacTaskAttachmentsCard::loadErrorMessage() const
{
    if (!m_viewModel)
        return {};
    const TaskViewLoadState &state = m_viewModel->attachmentLoadState();
    // Only the error state's message counts; any other state gives no error.
    const std::optional<QString> error =
        state.is(TaskViewLoadState::Kind::error) ? std::optional(state.message) : std::nullopt;
    const std::optional<QString> shown =
        AttachmentPresentation::loadErrorMessage(error, static_cast<int>(m_viewModel->attachments().size()));
    // Example: a message "timeout" shows as "Could not load attachments. timeout"; with nothing to
    // show the result is empty, which callers test with isEmpty.
    return shown ? QStringLiteral("Could not load attachments. ") + *shown : QString();
}

bool MacTaskAttachmentsCard::hasBodyContent() const
{
    return m_viewModel
        && AttachmentPresentation::hasBodyContent(static_cast<int>(m_viewModel->attachments().size()),
                                                  m_viewModel->isUploadingAttachment(), !errorMessage().isEmpty(),
                                                  !loadErrorMessage().isEmpty());
}

QString MacTaskAttachmentsCard::uploadText() const
{
    return AttachmentPresentation::uploadText(m_viewModel ? m_viewModel->pendingAttachmentName() : std::nullopt);
}

bool MacTaskAttachmentsCard::uploadRowHasRule() const
{
    return AttachmentPresentation::uploadRowHasRule(!loadErrorMessage().isEmpty(), !errorMessage().isEmpty());
}

bool MacTaskAttachmentsCard::loadErrorRowHasRule() const
{
    return AttachmentPresentation::loadErrorRowHasRule(!errorMessage().isEmpty());
}

QString MacTaskAttachmentsCard::errorMessage() const
{
    return m_viewModel ? m_viewModel->attachmentErrorMessage().value_or(QString()) : QString();
}

QString MacTaskAttachmentsCard::removalMessage() const
{
    return m_pendingRemoval ? AttachmentPresentation::removalMessage(*m_pendingRemoval) : QString();
}

QUrl MacTaskAttachmentsCard::previewUrl() const
{
    // Gives a local file URL to the prepared copy, or an empty URL when there is none, which
    // previewPrepared treats as no preview.
    return m_viewModel && m_viewModel->attachmentPreviewPath()
        ? QUrl::fromLocalFile(*m_viewModel->attachmentPreviewPath())
        : QUrl();
}

std::optional<TaskAttachment> MacTaskAttachmentsCard::attachmentAt(int row) const
{
    if (!m_viewModel || row < 0 || row >= m_viewModel->attachments().size())
        return std::nullopt;
    return m_viewModel->attachments().at(row);
}

bool MacTaskAttachmentsCard::rowHasRule(int row) const
{
    if (!m_viewModel)
        return false;
    return AttachmentPresentation::rowHasRule(row, static_cast<int>(m_viewModel->attachments().size()),
                                              m_viewModel->isUploadingAttachment(), !loadErrorMessage().isEmpty(),
                                              !errorMessage().isEmpty());
}

QString MacTaskAttachmentsCard::symbol(const QString &mimeType) const
{
    return AttachmentPresentation::symbol(mimeType);
}

QString MacTaskAttachmentsCard::sizeText(double bytes) const
{
    // QML hands the size over as a double; the cast drops any fraction.
    return AttachmentPresentation::sizeText(static_cast<qint64>(bytes), QLocale());
}

QString MacTaskAttachmentsCard::accessibleName(int row) const
{
    const std::optional<TaskAttachment> attachment = attachmentAt(row);
    return attachment ? AttachmentPresentation::accessibleName(*attachment, QLocale()) : QString();
}

bool MacTaskAttachmentsCard::canRemove(int row) const
{
    const std::optional<TaskAttachment> attachment = attachmentAt(row);
    if (!attachment)
        return false;
    // The early return for a missing attachment also covers a null model, because attachmentAt
    // gives nothing then, before environment() is used.
    const TaskPageEnvironment &environment = m_viewModel->environment();
    const std::optional<QUuid> user = environment.currentUserId();
    // Without a user id or a store the project list is empty, so the presentation rule finds no
    // project.
    const QList<Project> projects =
        user && environment.store ? environment.store->projectsForOwner(*user) : QList<Project>();
    return AttachmentPresentation::canRemove(*attachment, m_viewModel->task(),
                                             environment.directory->currentUserProfile(), projects);
}

QString MacTaskAttachmentsCard::rowBusyText(bool isRemoving, bool isPreparingPreview) const
{
    return AttachmentPresentation::rowBusyText(isRemoving, isPreparingPreview);
}

void MacTaskAttachmentsCard::trackHover(const QString &attachmentId, bool inside)
{
    // stateChanged fires only when the hovered id actually changes; leaving a row that another row
    // has already replaced leaves the hover alone.
    const QString before = m_hoveredId;
    if (inside)
        m_hoveredId = attachmentId;
    else if (m_hoveredId == attachmentId)
        m_hoveredId.clear();
    if (before != m_hoveredId)
        emit stateChanged();
}

void MacTaskAttachmentsCard::requestRemoval(int row)
{
    // A row the user may not remove never opens the confirmation.
    if (canRemove(row)) {
        m_pendingRemoval = attachmentAt(row);
        emit stateChanged();
    }
}

void MacTaskAttachmentsCard::confirmRemoval()
{
    // The exchange clears the pending removal before the work starts, so the dialog closes and a
    // second confirm finds nothing.
    const std::optional<TaskAttachment> attachment = std::exchange(m_pendingRemoval, std::nullopt);
    emit stateChanged();
    if (attachment && m_viewModel)
        startAttachmentWork(m_viewModel->removeAttachment(*attachment));
}

void MacTaskAttachmentsCard::dismissRemoval()
{
    m_pendingRemoval.reset();
    emit stateChanged();
}

void MacTaskAttachmentsCard::preview(int row)
{
    if (const std::optional<TaskAttachment> attachment = attachmentAt(row)) {
        // The name is kept so the preview's title shows the attachment's own name rather than the
        // copy's file name.
        m_previewingName = attachment->originalName;
        startAttachmentWork(m_viewModel->previewAttachment(*attachment));
    }
}

void MacTaskAttachmentsCard::previewPrepared()
{
    // Runs on each change of the preview path; an empty URL clears the kind, text and name
    // together.
    const QUrl url = previewUrl();
    if (url.isEmpty()) {
        m_previewKind.clear();
        m_previewText.clear();
        m_previewName.clear();
    } else {
        const QString path = url.toLocalFile();
        const AttachmentPresentation::PreviewKind kind = AttachmentPresentation::previewKind(path);
        m_previewKind = kind == AttachmentPresentation::PreviewKind::image ? QStringLiteral("image")
            : kind == AttachmentPresentation::PreviewKind::text            ? QStringLiteral("text")
            : kind == AttachmentPresentation::PreviewKind::external        ? QStringLiteral("external")
                                                                           : QStringLiteral("none");
        // The text is read again here, after previewKind already read it once to decide on text.
        m_previewText = kind == AttachmentPresentation::PreviewKind::text
            ? AttachmentPresentation::previewText(path).value_or(QString())
            : QString();
        // Without a requested name, for example after a model switch, the copy's file name is
        // shown.
        m_previewName = m_previewingName.isEmpty() ? QFileInfo(path).fileName() : m_previewingName;
    }
    emit previewChanged();
}

void MacTaskAttachmentsCard::closePreview()
{
    if (m_viewModel)
        m_viewModel->clearAttachmentPreview();
}

bool MacTaskAttachmentsCard::openPreviewExternally()
{
    // Only an external-kind preview may be opened this way; image and text previews stay in the
    // app, and the result is the model's answer.
    return m_viewModel && m_previewKind == u"external" && m_viewModel->openAttachmentPreview();
}

void MacTaskAttachmentsCard::attach(const QUrl &file)
{
    // Non-local URLs are ignored, since the model is given a local path.
    if (m_viewModel && file.isLocalFile())
        startAttachmentWork(m_viewModel->addAttachment(file.toLocalFile()));
}

void MacTaskAttachmentsCard::retry()
{
    if (m_viewModel)
        startAttachmentWork(m_viewModel->loadAttachments());
}

void MacTaskAttachmentsCard::dismissError()
{
    if (m_viewModel)
        m_viewModel->dismissAttachmentError();
}

#include "moc_MacTaskAttachmentsCard.cpp"
