#pragma once

#include "models/TaskItem.h"
#include "ui/taskrows/MacBulkAssignCoverage.h"
#include "ui/taskrows/MacQuickAddPeople.h"

#include <QtCore/QHash>
#include <QtCore/QUuid>

// The people of the bulk assign popover with their coverage of the selected tasks.
struct MacBulkAssignRoster {
    MacQuickAddPeople people;
    QHash<QUuid, MacBulkAssignCoverage> coverage; // no entry: on none of the tasks
    qint64 taskCount = 0;

    MacBulkAssignCoverage coverageOf(const QUuid &personId) const;

    friend bool operator==(const MacBulkAssignRoster &, const MacBulkAssignRoster &) = default;
};

// Counts, per person, the selected tasks that list them as assignee. A task counts once per
// person even when its assignee list names them twice, so "all" means every task.
MacBulkAssignRoster makeBulkAssignRoster(MacQuickAddPeople people, const QList<TaskItem> &tasks);
