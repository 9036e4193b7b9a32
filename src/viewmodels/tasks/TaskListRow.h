#pragma once

#include "models/TaskItem.h"
#include "viewmodels/tasks/TaskListRowProject.h"

// One row of a task page's list: the task, the project section it sits in, and whether the row
// is picked in select mode or expanded.
struct TaskListRow {
    TaskItem task;
    TaskListRowProject project;
    bool isPicked = false;
    bool isExpanded = false;

    friend bool operator==(const TaskListRow &, const TaskListRow &) = default;
};
