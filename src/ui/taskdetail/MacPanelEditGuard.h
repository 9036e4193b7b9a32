#pragma once

#include "models/TaskItem.h"
#include "ui/taskdetail/MacPanelDeletion.h"
#include "ui/taskdetail/MacPanelEditTarget.h"

#include <optional>

// The two guards that keep an inline edit or a confirmed deletion from landing on another item
// when the task changed underneath the panel: items are addressed by index, so the item's text
// at that index is compared before anything is written. Texts compare in canonical form.
class MacPanelEditGuard {
public:
    // The text the guards compare for the row: the subtask's text, the note line, or the link's
    // display title; nothing for an index outside the task's list or for a status update.
    static std::optional<QString> itemText(const TaskItem &task, const MacPanelEditTarget &target);

    // Whether the confirmed deletion still names the item the user saw; always for an update.
    static bool deletionStillMatches(const TaskItem &task, const MacPanelDeletion &deletion);
    // Whether an edit that began on `anchor` may go on after the task became `task`.
    static bool editStillMatches(const TaskItem &task, const MacPanelEditTarget &target, const QString &anchor);

    static QString deletionRefusedMessage(MacPanelEditTarget::Kind kind);
    static QString editCancelledMessage(MacPanelEditTarget::Kind kind);

private:
    static QString kindWord(MacPanelEditTarget::Kind kind);
    static bool sameText(const QString &a, const QString &b);
};
