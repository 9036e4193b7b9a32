/*
 * Holds the panel's one inline edit, the deletion awaiting confirmation and the hovered row, and
 * turns saves and confirmed deletions into calls on MacPanelWrites. An edit runs through beginEdit
 * and the draft setters, then ends by commitEdit, commitByReturn, blur, escape or
 * checkEditAgainstTask. A deletion runs through requestDeletion, then confirmDeletion or
 * dismissDeletion.
 */
#include "ui/taskdetail/MacPanelEditState.h"

#include "services/domain/TextTrimming.h"
#include "ui/taskdetail/MacPanelEditGuard.h"
#include "ui/taskdetail/MacPanelWrites.h"

void MacPanelEditState::beginEdit(const MacPanelEditTarget &target, QString draft, QString titleDraft,
                                  std::optional<QString> anchor)
{
    // Beginning the row that is already being edited only replaces its drafts and anchor; nothing
    // is saved.
    if (m_editing && *m_editing != target)
        commitEdit();
    m_editing = target;
    m_editDraft = std::move(draft);
    m_editTitleDraft = std::move(titleDraft);
    m_editAnchor = std::move(anchor);
}

void MacPanelEditState::cancelEdit()
{
    m_editing.reset();
    m_editDraft.clear();
    m_editTitleDraft.clear();
    m_editAnchor.reset();
}

void MacPanelEditState::write(const MacPanelEditTarget &target, const QString &text, const QString &title)
{
    switch (target.kind) {
    case MacPanelEditTarget::Kind::subtask:
        m_writes.editSubtask(target.index, text);
        break;
    case MacPanelEditTarget::Kind::note:
        m_writes.editNote(target.index, text);
        break;
    case MacPanelEditTarget::Kind::link:
        // The title QString becomes an engaged optional, so an empty title draft is passed as an
        // empty string, not as no title.
        m_writes.editLink(target.index, text, title);
        break;
    case MacPanelEditTarget::Kind::update:
        m_writes.editUpdate(target.updateId, text);
        break;
    }
}

void MacPanelEditState::commitEdit()
{
    if (!m_editing)
        return;
    // The values are copied out first because cancelEdit clears the members they come from.
    const MacPanelEditTarget target = *m_editing;
    const QString text = fullyTrimmed(m_editDraft);
    const QString title = m_editTitleDraft;
    cancelEdit();
    // Example: a draft of "  " trims to empty, so nothing is written and the row keeps its stored
    // text.
    if (text.isEmpty())
        return;
    write(target, text, title);
}

void MacPanelEditState::commitByReturn(const MacPanelEditTarget &target)
{
    // Comparing the optional with a target is false when nothing is being edited, so a Return from
    // an editor that is no longer current is ignored.
    if (m_editing != target)
        return;
    const QString text = m_editDraft;
    const QString title = m_editTitleDraft;
    cancelEdit();
    // An update's empty message is not a deletion: the model ignores it, so nothing is sent.
    if (target.kind == MacPanelEditTarget::Kind::update && fullyTrimmed(text).isEmpty())
        return;
    write(target, text, title);
}

void MacPanelEditState::blur(const MacPanelEditTarget &target)
{
    if (m_editing == target)
        commitEdit();
}

void MacPanelEditState::escape(const MacPanelEditTarget &target)
{
    if (m_editing == target)
        cancelEdit();
}

std::optional<QString> MacPanelEditState::confirmDeletion(const TaskItem &current)
{
    if (!m_pendingDeletion)
        return std::nullopt;
    const MacPanelDeletion deletion = *m_pendingDeletion;
    // The pending deletion is cleared before the check, so the dialog closes whether the deletion
    // goes ahead or is refused.
    m_pendingDeletion.reset();
    if (!MacPanelEditGuard::deletionStillMatches(current, deletion))
        return MacPanelEditGuard::deletionRefusedMessage(deletion.target.kind);
    switch (deletion.target.kind) {
    case MacPanelEditTarget::Kind::subtask:
        m_writes.deleteSubtask(deletion.target.index);
        break;
    case MacPanelEditTarget::Kind::note:
        m_writes.deleteNote(deletion.target.index);
        break;
    case MacPanelEditTarget::Kind::link:
        m_writes.deleteLink(deletion.target.index);
        break;
    case MacPanelEditTarget::Kind::update:
        // An update is deleted by the whole update captured when the deletion was requested, not
        // by an index.
        m_writes.deleteUpdate(deletion.update);
        break;
    }
    return std::nullopt;
}

std::optional<QString> MacPanelEditState::checkEditAgainstTask(const TaskItem &task)
{
    // An edit begun without an anchor is never checked against the task.
    if (!m_editing || !m_editAnchor)
        return std::nullopt;
    if (MacPanelEditGuard::editStillMatches(task, *m_editing, *m_editAnchor))
        return std::nullopt;
    // The kind is read before cancelEdit resets m_editing.
    const MacPanelEditTarget::Kind kind = m_editing->kind;
    cancelEdit();
    return MacPanelEditGuard::editCancelledMessage(kind);
}

void MacPanelEditState::trackHoveredRow(const MacPanelEditTarget &target, bool inside)
{
    if (inside)
        m_hoveredRow = target;
    else if (m_hoveredRow == target)
        m_hoveredRow.reset();
}

void MacPanelEditState::reset()
{
    cancelEdit();
    m_pendingDeletion.reset();
    m_hoveredRow.reset();
}
