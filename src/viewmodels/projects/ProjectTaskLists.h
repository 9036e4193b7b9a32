#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "store/StoreList.h"
#include "store/TaskStoreSnapshot.h"
#include "viewmodels/tasks/TaskListRowModel.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// A project page's open and completed tasks and the rows that list them, kept in step with the
// workspace store: read in full, or by the tasks a store revision names. Each row shows the
// project and whether the task is picked, as the page holds them now. GUI thread.
class ProjectTaskLists {
public:
    // Which lists a change set anew.
    struct Set {
        bool active = false;
        bool completed = false;
    };

    // `project` and `picked` are the page's own, read each time rows are made.
    ProjectTaskLists(TaskListRowModel &activeRows, TaskListRowModel &completedRows, const Project &project,
                     const QSet<QUuid> &picked);

    const QList<TaskItem> &active() const { return m_active; }
    const QList<TaskItem> &completed() const { return m_completed; }
    void setActive(QList<TaskItem> tasks);
    void setCompleted(QList<TaskItem> tasks);
    // The rows made again from the lists, the project and the picks.
    void publish();

    // Both lists read from the store; a list is set (and its rows published) when it differs from
    // what is shown, or always with `republish`. Without a completed list in the store the page
    // keeps the completed rows it shows.
    Set read(const TaskStoreSnapshot &snapshot, bool republish = false);
    // The keys of the project's completed list that changed since it was last read, or none when
    // that cannot be told by key (the list came or went, or too much of it changed).
    std::optional<QSet<QUuid>> completedChangedSince(const TaskStoreSnapshot &snapshot) const;
    // The named tasks re-read by id and their rows placed; answers the tasks whose rows changed,
    // or none when the lists cannot be brought up to date by name and must be read in full.
    std::optional<QSet<QUuid>> applyNamed(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds);

    // The listed task with this id replaced by `task`, in whichever lists hold it.
    Set replace(const TaskItem &task);
    // The tasks with these ids taken out of both lists.
    void removeIds(const QSet<QUuid> &ids);
    // `copy` listed among the open tasks right after `afterId` (last when that is not listed).
    void insertAfter(const TaskItem &copy, const QUuid &afterId);

    std::optional<TaskItem> find(const QUuid &taskId) const;
    QSet<QUuid> ids() const;
    // The listed tasks among `picked`, open ones first, each in its list's order.
    QList<TaskItem> among(const QSet<QUuid> &picked) const;

private:
    TaskListRow rowOf(const TaskItem &task) const;
    // One task's row in each list brought to where the lists now hold it, or taken out.
    void placeRowsOf(const QUuid &taskId);

    TaskListRowModel &m_activeRows;
    TaskListRowModel &m_completedRows;
    const Project &m_project;
    const QSet<QUuid> &m_picked;
    QList<TaskItem> m_active;
    QList<TaskItem> m_completed;
    // The store's completed list of the project as last read, so a revision reads only what
    // changed in it.
    std::optional<StoreList<TaskItem>> m_completedBasis;
};
