#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QCoro/QCoroTask>

// Where a task page's move to another project is written: the backend's tasks table in the
// application, a stand-in in tests that need a move to fail or be cancelled.
class MacTaskMoveWriter {
public:
    virtual ~MacTaskMoveWriter() = default;
    // Changes the task's project, clears its section and, for a personal destination, empties
    // its assignees. Throws when the backend refuses or the work was cancelled.
    virtual QCoro::Task<> moveTask(TaskItem task, Project destination) = 0;
};
