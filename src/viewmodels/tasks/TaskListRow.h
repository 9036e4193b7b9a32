#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

// One row of a task page's list: the task, the project section it sits in, and whether the row
// is picked in select mode or expanded.
struct TaskListRow {
    TaskItem task;
    Project project;
    bool isPicked = false;
    bool isExpanded = false;

    friend bool operator==(const TaskListRow &, const TaskListRow &) = default;
};
