// The task detail panel's actions: add rows, row edits and deletions, assignees and updates.

#include "MacTaskDetailPanelController.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TextTrimming.h"
#include "services/tasks/TaskRepositoryError.h"
#include "ui/taskdetail/MacAssigneePicker.h"
#include "ui/taskdetail/MacPanelEditGuard.h"
#include "viewmodels/tasks/TasksViewModel.h"

namespace {

// Every write the panel starts goes through here: the coroutine is handed to runInBackground with
// the UI log category, and the caller returns without waiting for it.
void startAction(QCoro::Task<> work)
{
    zelvor::async::runInBackground(std::move(work), zelvor::logging::AppLog::ui());
}

} // namespace

// --- Add rows ---

void MacTaskDetailPanelController::commitAdd(const QString &kind, const QString &text)
{
    // Only subtask, note and link have an add draft here; "update" and any other kind get none and
    // are ignored, since updates are posted through postUpdate.
    QString *draft = kind == u"subtask" ? &m_subtaskDraft
        : kind == u"note"               ? &m_noteDraft
        : kind == u"link"               ? &m_linkDraft
                                        : nullptr;
    if (!draft)
        return;
    // Text that trims to nothing closes the add row instead of writing, so committing "   " clears
    // the draft and the open flag through closeAdd.
    const QString trimmed = fullyTrimmed(text);
    if (trimmed.isEmpty()) {
        closeAdd(kind);
        return;
    }
    // Without a view model or tasks model nothing happens and the draft is left as it is.
    if (!m_viewModel || !tasksModel())
        return;
    if (!canEditContent()) {
        // Rights went away while the text was typed: it stays in the row, and the page says why.
        *draft = text;
        emit viewStateChanged();
        emit errorReported(QString::fromUtf8(TaskRepositoryError(TaskRepositoryError::Kind::writeRefused).what()));
        return;
    }
    // The draft is cleared and the view told before the write starts, so the row empties at once;
    // the input stays open for the next entry, and the write gets the trimmed text.
    draft->clear();
    emit viewStateChanged();
    // The task is taken as a copy for the write; a link is added with an empty title.
    const TaskItem task = m_viewModel->task();
    if (kind == u"subtask")
        startAction(tasksModel()->addSubtask(task, trimmed));
    else if (kind == u"note")
        startAction(tasksModel()->addNote(task, trimmed));
    else
        startAction(tasksModel()->addLink(task, trimmed, QString()));
}

// Unlike commitAdd this also closes the update input; for an unknown kind nothing is cleared but
// the view is still told.
void MacTaskDetailPanelController::closeAdd(const QString &kind)
{
    if (kind == u"subtask") {
        m_subtaskDraft.clear();
        m_subtasksInputOpen = false;
    } else if (kind == u"note") {
        m_noteDraft.clear();
        m_notesInputOpen = false;
    } else if (kind == u"link") {
        m_linkDraft.clear();
        m_linksInputOpen = false;
    } else if (kind == u"update") {
        m_updateDraft.clear();
        m_updatesInputOpen = false;
    }
    emit viewStateChanged();
}

// --- Rows ---

void MacTaskDetailPanelController::toggleSubtask(int index)
{
    // The index is passed on as given; the view model is left to resolve it.
    if (m_viewModel && canEditContent())
        startAction(m_viewModel->toggleSubtask(index));
}

void MacTaskDetailPanelController::beginEdit(const QString &key)
{
    // A key that names no row, or a missing view model, leaves the edit state untouched.
    const std::optional<MacPanelEditTarget> target = targetOf(key);
    if (!target || !m_viewModel)
        return;
    const TaskItem &task = m_viewModel->task();
    // Updates are checked by id and canModifyUpdate instead of canEditContent; the edit starts
    // from the message, or an empty text when it has none, with no second field and no original
    // text.
    if (target->kind == MacPanelEditTarget::Kind::update) {
        const auto &updates = m_viewModel->updates();
        const auto update = std::find_if(updates.cbegin(), updates.cend(),
                                         [&](const StatusUpdate &u) { return u.id == target->updateId; });
        if (update == updates.cend() || !m_viewModel->canModifyUpdate(*update))
            return;
        m_edits.beginEdit(*target, update->message.value_or(QString()), QString(), std::nullopt);
        emit editStateChanged();
        return;
    }
    // A key whose row the task no longer has gives no text, and then no edit starts.
    const std::optional<QString> text = MacPanelEditGuard::itemText(task, *target);
    if (!text || !canEditContent())
        return;
    if (target->kind == MacPanelEditTarget::Kind::link) {
        // A link edits two fields, its URL and its title (empty when it has none), with the row's
        // text kept as the original.
        const LinkEntry link = parseTaskLinks(task.description).at(target->index);
        m_edits.beginEdit(*target, link.url, link.title.value_or(QString()), *text);
    } else {
        m_edits.beginEdit(*target, *text, QString(), *text);
    }
    emit editStateChanged();
}

// Commit, blur and escape all leave the outcome to the edit state and then emit editStateChanged,
// whether or not anything changed.
void MacTaskDetailPanelController::commitByReturn(const QString &key)
{
    if (const std::optional<MacPanelEditTarget> target = targetOf(key)) {
        m_edits.commitByReturn(*target);
        emit editStateChanged();
    }
}

void MacTaskDetailPanelController::blurEdit(const QString &key)
{
    if (const std::optional<MacPanelEditTarget> target = targetOf(key)) {
        m_edits.blur(*target);
        emit editStateChanged();
    }
}

void MacTaskDetailPanelController::escapeEdit(const QString &key)
{
    if (const std::optional<MacPanelEditTarget> target = targetOf(key)) {
        m_edits.escape(*target);
        emit editStateChanged();
    }
}

// Deletion follows the same rights as beginEdit: updates need canModifyUpdate for their id, other
// rows need canEditContent and a text the task still has, which the deletion carries. The signal
// is emitted even when nothing was requested.
void MacTaskDetailPanelController::requestDeletion(const QString &key)
{
    const std::optional<MacPanelEditTarget> target = targetOf(key);
    if (!target || !m_viewModel)
        return;
    if (target->kind == MacPanelEditTarget::Kind::update) {
        for (const StatusUpdate &update : m_viewModel->updates()) {
            if (update.id == target->updateId && m_viewModel->canModifyUpdate(update))
                m_edits.requestDeletion(MacPanelDeletion::ofUpdate(update));
        }
    } else if (canEditContent()) {
        if (const std::optional<QString> text = MacPanelEditGuard::itemText(m_viewModel->task(), *target))
            m_edits.requestDeletion(MacPanelDeletion::of(*target, *text));
    }
    emit editStateChanged();
}

void MacTaskDetailPanelController::confirmDeletion()
{
    // The pending deletion is confirmed against the current task and its outcome goes to report;
    // without a view model the pending deletion stays.
    if (m_viewModel)
        report(m_edits.confirmDeletion(m_viewModel->task()));
}

void MacTaskDetailPanelController::dismissDeletion()
{
    m_edits.dismissDeletion();
    emit editStateChanged();
}

void MacTaskDetailPanelController::trackHoveredRow(const QString &key, bool inside)
{
    if (const std::optional<MacPanelEditTarget> target = targetOf(key)) {
        // The hovered row is compared before and after, so the signal fires only when the hover
        // moves to another row or leaves one.
        const std::optional<MacPanelEditTarget> before = m_edits.hoveredRow();
        m_edits.trackHoveredRow(*target, inside);
        if (before != m_edits.hoveredRow())
            emit editStateChanged();
    }
}

bool MacTaskDetailPanelController::openLink(const QString &openableUrl)
{
    // Checked again here: only what the link rules accept ever reaches the desktop.
    const std::optional<QUrl> url = openableLinkURL(openableUrl);
    if (!url || !m_viewModel)
        return false;
    // Returns whether the desktop opened the URL; a refusal is logged with the URL and reported to
    // the page in a general message.
    if (m_viewModel->environment().openExternally(*url))
        return true;
    qCWarning(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("The desktop could not open the link %1").arg(url->toDisplayString());
    emit errorReported(QStringLiteral("Could not open the link."));
    return false;
}

// --- The writes the edit state starts ---

void MacTaskDetailPanelController::editSubtask(int index, const QString &text)
{
    // These writes check only for a view model; rights were checked when the edit or deletion
    // began.
    if (m_viewModel)
        startAction(m_viewModel->editSubtask(index, text));
}

void MacTaskDetailPanelController::editNote(int index, const QString &text)
{
    if (m_viewModel)
        startAction(m_viewModel->editNote(index, text));
}

void MacTaskDetailPanelController::editLink(int index, const QString &url, const std::optional<QString> &title)
{
    if (m_viewModel)
        startAction(m_viewModel->editLink(index, url, title));
}

void MacTaskDetailPanelController::editUpdate(const QUuid &updateId, const QString &text)
{
    if (!m_viewModel)
        return;
    // The update is looked up by id in the loaded list and the first match is written; an id that
    // is not there writes nothing.
    for (const StatusUpdate &update : m_viewModel->updates()) {
        if (update.id == updateId) {
            startAction(m_viewModel->editUpdate(update, text));
            return;
        }
    }
}

void MacTaskDetailPanelController::deleteSubtask(int index)
{
    if (m_viewModel)
        startAction(m_viewModel->deleteSubtask(index));
}

void MacTaskDetailPanelController::deleteNote(int index)
{
    if (m_viewModel)
        startAction(m_viewModel->deleteNote(index));
}

void MacTaskDetailPanelController::deleteLink(int index)
{
    if (m_viewModel)
        startAction(m_viewModel->deleteLink(index));
}

void MacTaskDetailPanelController::deleteUpdate(const StatusUpdate &update)
{
    if (m_viewModel)
        startAction(m_viewModel->deleteUpdate(update));
}

// --- Assignees and updates ---

void MacTaskDetailPanelController::toggleAssignee(const QString &personId)
{
    // Text that is not a UUID is ignored; a task with no assignee list is treated as having none.
    const std::optional<QUuid> id = UuidText::parse(personId);
    if (!m_viewModel || !tasksModel() || !id)
        return;
    const QList<QUuid> assigned = m_viewModel->task().assigneeIds.value_or(QList<QUuid>());
    startAction(tasksModel()->setAssignees(m_viewModel->task(), MacAssigneePicker::toggled(assigned, *id)));
}

void MacTaskDetailPanelController::removeAssignee(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    if (!m_viewModel || !tasksModel() || !id)
        return;
    // removeAll drops every copy of the id, and the list is written even when the id was not in
    // it.
    QList<QUuid> assigned = m_viewModel->task().assigneeIds.value_or(QList<QUuid>());
    assigned.removeAll(*id);
    startAction(tasksModel()->setAssignees(m_viewModel->task(), assigned));
}

void MacTaskDetailPanelController::ping()
{
    if (m_viewModel)
        startAction(m_viewModel->pingAssignees());
}

void MacTaskDetailPanelController::postUpdate()
{
    // Whitespace-only drafts are not posted, and while a post runs a second call does nothing and
    // keeps the draft; otherwise the draft is cleared first so the same text cannot be sent twice.
    const QString text = fullyTrimmed(m_updateDraft);
    if (!m_viewModel || text.isEmpty() || m_viewModel->isPosting())
        return;
    m_updateDraft.clear();
    emit viewStateChanged();
    startAction(m_viewModel->postUpdate(text));
}

void MacTaskDetailPanelController::retryLoad()
{
    if (m_viewModel)
        startAction(m_viewModel->load());
}

void MacTaskDetailPanelController::dismissUpdateError()
{
    if (m_viewModel)
        m_viewModel->dismissUpdateActionError();
}
