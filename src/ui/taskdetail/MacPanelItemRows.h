#pragma once

#include "models/TaskItem.h"
#include "ui/taskdetail/MacPanelItemRow.h"

#include <QtCore/QList>

// The rows the panel's subtask, note and link sections list, in the order shown, each carrying
// its stored index and whether a rule separates it from the row below.
class MacPanelItemRows {
public:
    // Newest first: the last stored subtask on top, the first at the bottom without a rule.
    static QList<MacPanelItemRow> subtasks(const TaskItem &task);
    static QList<MacPanelItemRow> notes(const TaskItem &task);
    // A label is a link only when the address may be opened (http, https, mailto); any other
    // scheme stays plain text, since any teammate may have written it.
    static QList<MacPanelItemRow> links(const TaskItem &task);
};
