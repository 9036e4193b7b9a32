#pragma once

#include "models/ThisWeekTaskBucket.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QList>

// One day bucket of the This Week page with its tasks grouped by project, in bucket order.
struct MacThisWeekSection {
    ThisWeekTaskBucket bucket = ThisWeekTaskBucket::today;
    QList<TasksProjectGroup> groups;

    friend bool operator==(const MacThisWeekSection &, const MacThisWeekSection &) = default;
};
