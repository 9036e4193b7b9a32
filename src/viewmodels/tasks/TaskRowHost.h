#pragma once

#include "models/TaskItem.h"

#include <exception>

// The page a task row belongs to, as the shared row operations see it: the one step that
// publishes an edited (or restored) task to the page and the store, and where a failed write
// is reported. The task pages and the project page implement it.
class TaskRowHost {
public:
    virtual ~TaskRowHost() = default;

    virtual void applyTaskUpdate(const TaskItem &task) = 0;
    // A cancellation is dropped; any other failure becomes the page's error state.
    virtual void reportWriteFailure(const std::exception_ptr &error) = 0;
};
