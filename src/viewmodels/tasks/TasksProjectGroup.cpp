/*
 * Hashes the project, the task count and each task in order, so equal groups hash alike.
 */
#include "viewmodels/tasks/TasksProjectGroup.h"

size_t qHash(const TasksProjectGroup &group, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, group.project);
    seed = combine(seed, group.tasks.size());
    for (const TaskItem &task : group.tasks)
        seed = combine(seed, task);
    return seed;
}
