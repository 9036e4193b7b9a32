#pragma once

#include "models/TaskItem.h"
#include "ui/taskdetail/MacPanelDeletion.h"
#include "ui/taskdetail/MacPanelEditTarget.h"

#include <QtCore/QString>

#include <optional>

class MacPanelWrites;

// The panel's inline edit, its pending deletion and its hovered row. At most one row is edited
// at a time: starting another saves the current one first. Every save clears the edit before
// the write starts, so the write's own change of the task never trips the edit guard, and a
// blur or Escape from a row no longer edited does nothing.
class MacPanelEditState {
public:
    explicit MacPanelEditState(MacPanelWrites &writes) : m_writes(writes) { }

    const std::optional<MacPanelEditTarget> &editing() const { return m_editing; }
    const QString &editDraft() const { return m_editDraft; }
    const QString &editTitleDraft() const { return m_editTitleDraft; }
    const std::optional<QString> &editAnchor() const { return m_editAnchor; }
    const std::optional<MacPanelDeletion> &pendingDeletion() const { return m_pendingDeletion; }
    const std::optional<MacPanelEditTarget> &hoveredRow() const { return m_hoveredRow; }

    void beginEdit(const MacPanelEditTarget &target, QString draft, QString titleDraft, std::optional<QString> anchor);
    void setEditDraft(QString draft) { m_editDraft = std::move(draft); }
    void setEditTitleDraft(QString draft) { m_editTitleDraft = std::move(draft); }
    // Saves the drafts, trimmed; an emptied draft saves nothing and keeps the old text.
    void commitEdit();
    void cancelEdit();
    // Return in a row's editor: the edit ends and the typed texts go to the model as they are
    // (an emptied subtask, note or link is deleted there).
    void commitByReturn(const MacPanelEditTarget &target);
    // A blur or Escape counts only while the row is still the one edited.
    void blur(const MacPanelEditTarget &target);
    void escape(const MacPanelEditTarget &target);

    void requestDeletion(MacPanelDeletion deletion) { m_pendingDeletion = std::move(deletion); }
    void dismissDeletion() { m_pendingDeletion.reset(); }
    // Closes the dialog, then deletes when the item at the index still has the confirmed text;
    // otherwise answers the message to report and deletes nothing.
    std::optional<QString> confirmDeletion(const TaskItem &current);

    // The task changed: an edit whose item moved or changed ends unsaved, with its message.
    std::optional<QString> checkEditAgainstTask(const TaskItem &task);

    // Entering a row reveals its controls; leaving hides them only if no other row took over.
    void trackHoveredRow(const MacPanelEditTarget &target, bool inside);
    // Another task came into the panel: nothing of the previous one's edit, deletion or hover
    // stays, and nothing of it is saved.
    void reset();

private:
    void write(const MacPanelEditTarget &target, const QString &text, const QString &title);

    MacPanelWrites &m_writes;
    std::optional<MacPanelEditTarget> m_editing;
    QString m_editDraft;
    QString m_editTitleDraft;
    std::optional<QString> m_editAnchor;
    std::optional<MacPanelDeletion> m_pendingDeletion;
    std::optional<MacPanelEditTarget> m_hoveredRow;
};
