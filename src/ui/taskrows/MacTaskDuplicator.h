#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskDuplicationOutcome.h"

#include <QtCore/QString>

#include <QCoro/QCoroTask>

// The page's duplicate operation, which the duplicate sheet runs: makes the copy of `task` with
// the trimmed `title`, or throws an error whose message the sheet shows.
class MacTaskDuplicator {
public:
    virtual ~MacTaskDuplicator() = default;
    virtual QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) = 0;
};
