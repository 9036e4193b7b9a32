#pragma once

#include "models/TaskItem.h"

// The orders in which the store keeps its task lists: the keys the workspace queries sort by,
// with the upper-case id text as the last key so that every order is total. Strict.
class TaskListOrder {
public:
    // Position ascending (no position goes last), then creation time, then id text ascending.
    static bool openTask(const TaskItem &a, const TaskItem &b);
    // Open tasks before completed ones, then the open-task order.
    static bool focus(const TaskItem &a, const TaskItem &b);
    // Latest completion first (none counts as the distant past), then id text descending.
    static bool completion(const TaskItem &a, const TaskItem &b);
};
