#pragma once

#include "design/MacProjectPathParent.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/ThisWeekTaskBucket.h"

#include <QtCore/QString>

#include <optional>

// One element of the Tasks page's list: a picker section heading, a This Week bucket heading, a
// project heading or a task. Its id is stable across rebuilds and unique in the list: a project or
// task carries the id of the section or bucket it is listed under.
struct MacTasksListItem {
    enum class Kind { section, week, project, task };

    Kind kind = Kind::task;
    QString id;
    // First section or bucket of the list, or first project of its section or bucket.
    bool isFirst = false;
    // Headings: the label and the item count shown beside it.
    QString title;
    int count = 0;
    bool isExternal = false;
    std::optional<ThisWeekTaskBucket> bucket;
    // Projects and tasks.
    Project project;
    std::optional<MacProjectPathParent> parent;
    std::optional<TaskItem> task;

    friend bool operator==(const MacTasksListItem &, const MacTasksListItem &) = default;
};
