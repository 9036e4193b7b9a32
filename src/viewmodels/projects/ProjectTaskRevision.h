#pragma once

#include "models/StatusUpdate.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "store/StoreList.h"
#include "store/TaskStoreSnapshot.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// A project page's open and completed tasks read from the store: in full, or for the tasks a
// store revision names. The open tasks keep the store's order; the completed ones are listed
// newest completion first. Reading by name gives the lists a full read would give, and costs
// what the named tasks cost, not what the project holds. A row also shows marks the task itself
// does not hold (its pipeline mark, its latest update); those are compared apart.
class ProjectTaskRevision {
public:
    struct Lists {
        QList<TaskItem> active;
        QList<TaskItem> completed;
    };
    // What a task's row shows beside the task's own values: whose pipelines hold the task (the
    // mark shows when an assignee's does) and the task's latest status update.
    struct Marks {
        StoreList<TaskPipelineRank> ranks;
        QHash<QUuid, QSet<QUuid>> pipelineUsersByTask;
        QHash<QUuid, StatusUpdate> latestUpdateByTask;
    };

    // Newest completion first; equal times by descending id text.
    static bool completedOrder(const TaskItem &a, const TaskItem &b);
    static QList<TaskItem> activeOf(const TaskStoreSnapshot &snapshot, const QUuid &projectId);
    // None while the store holds no completed list for the project.
    static std::optional<QList<TaskItem>> completedOf(const TaskStoreSnapshot &snapshot, const QUuid &projectId);
    // Each named task taken out of `lists` and put back where a full read places it, in place;
    // returns the named tasks whose row was added, removed, moved or given new values. The
    // completed list is left as it is while the store holds none for the project, as a full read
    // leaves it. None when the lists cannot be brought up to date by name: a named task held
    // twice (the lists are unchanged then), or a listed task the store no longer holds where its
    // place is looked up (the lists must be read in full then).
    static std::optional<QSet<QUuid>> applyNamed(Lists &lists, const TaskStoreSnapshot &snapshot,
                                                 const QUuid &projectId, const QSet<QUuid> &taskIds);
    // The store's marks; the pipelines are worked out again only when the ranks changed since
    // `earlier`.
    static Marks marksOf(const TaskStoreSnapshot &snapshot, const Marks &earlier);
    // The tasks, listed or not, whose pipeline users or latest update differ between the two.
    static QSet<QUuid> marksChanged(const Marks &before, const Marks &after);
};
