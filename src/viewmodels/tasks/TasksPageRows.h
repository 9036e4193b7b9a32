#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TaskListRow.h"
#include "viewmodels/tasks/TaskListRowModel.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>
#include <utility>

// A task page's rows in its list model, built from the page's groups: all at once, or one task's
// row by id while the others keep their order. Nothing is built before the rows are first read:
// a copy of thousands of tasks that nobody reads would slow the opening of a page that does not
// list them. GUI thread.
class TasksPageRows {
public:
    // Which of the grouped tasks show and how: the picks, the expanded task and, on the
    // unfiltered page with "assigned only" on, the user a task must be assigned to.
    struct Listing {
        const QSet<QUuid> &selectedIds;
        const std::optional<QUuid> &expandedTaskId;
        bool assignedOnly = false;
        std::optional<QUuid> userId;

        bool lists(const TaskItem &task) const;
        TaskListRow rowOf(const TaskItem &task, const Project &project) const;
    };

    explicit TasksPageRows(TaskListRowModel *model) : m_model(model) { }

    TaskListRowModel *model() const { return m_model; }
    bool isRead() const { return m_read; }
    // The rows are read from now on: they are filled and kept current.
    void markRead(const QList<TasksProjectGroup> &groups, const Listing &listing);
    void publish(const QList<TasksProjectGroup> &groups, const Listing &listing);
    // The task brought to its row: moved, inserted, changed or removed by id.
    void place(const QList<TasksProjectGroup> &groups, const Listing &listing, const QUuid &taskId);
    // The listed task at `index` of `group` takes its new values where its row stands.
    void announce(const QList<TasksProjectGroup> &groups, const Listing &listing, qsizetype group, qsizetype index);
    void remove(const QUuid &taskId);
    // Where the groups hold the task, told by its row when every grouped task has one; none when
    // the rows cannot tell (not read, or the listing leaves tasks out).
    std::optional<std::pair<qsizetype, qsizetype>> placeInGroups(const QList<TasksProjectGroup> &groups,
                                                                 const Listing &listing, const QUuid &taskId) const;

private:
    TaskListRowModel *m_model;
    bool m_read = false;
};
