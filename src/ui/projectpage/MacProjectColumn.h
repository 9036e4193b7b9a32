#pragma once

#include "models/TaskItem.h"
#include "ui/projectpage/MacProjectColumnItem.h"

#include <QtCore/QList>

// The children of a project page's task column, top to bottom, from the page state and the view
// model's lists: the "Tasks" band; while it is open the open tasks (under "Recurring" and "Other
// tasks" bands when some repeat) or the empty state; then, when the completed section is on and
// there are completed tasks, the "Completed" band and, while it is unfolded, its rows.
class MacProjectColumn {
public:
    struct Inputs {
        bool tasksExpanded = true;
        const QList<TaskItem> *activeTasks = nullptr;
        const QList<TaskItem> *completedTasks = nullptr;
        bool showsCompletedSection = false;
        bool showCompleted = false;
    };

    struct Partition {
        QList<TaskItem> recurring;
        QList<TaskItem> other;
    };

    // The open tasks split in one pass, recurring first; completed ones are dropped and both
    // lists keep the input order.
    static Partition partitionOpenTasksByRecurrence(const QList<TaskItem> &tasks);
    static QList<MacProjectColumnItem> build(const Inputs &inputs);

    // An item with the row build() gives it.
    struct Placed {
        int row = 0;
        MacProjectColumnItem item;
    };
    // The bands and the empty state with their rows, as build() places them, without making the
    // task rows: what a change of one task checks the column's shape against.
    static QList<Placed> frame(const Inputs &inputs);
    // The task's row as build() places it; none when the column does not show the task.
    static std::optional<Placed> taskRow(const Inputs &inputs, const QUuid &taskId);
    // The anchor of the row showing this task: completed, recurring or plain open.
    static std::optional<MacListAnchor> anchorOf(const QUuid &taskId, const QList<TaskItem> &activeTasks,
                                                 const QList<TaskItem> &completedTasks);
    // "Recurring, 1 task": a group band's spoken label.
    static QString groupBandAccessibleName(const QString &title, int count);
    // An item id for a row with this anchor.
    static QString itemId(const MacListAnchor &anchor);
};
