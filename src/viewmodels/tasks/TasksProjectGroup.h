#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>

// One section of a task page: a team project and its listed tasks, in display order. Its
// identity is the project's id.
struct TasksProjectGroup {
    Project project;
    QList<TaskItem> tasks;

    friend bool operator==(const TasksProjectGroup &, const TasksProjectGroup &) = default;
};

size_t qHash(const TasksProjectGroup &group, size_t seed = 0);
