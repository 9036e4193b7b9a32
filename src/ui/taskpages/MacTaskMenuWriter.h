#pragma once

#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Timestamp.h"
#include "services/directory/PingOutcome.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// The writes a task's context menu starts on the model of the page that shows the row. The
// completion and priority toggles are launched by the page (which ends select mode as they
// finish); the others are handed back to be run to their end.
class MacTaskMenuWriter {
public:
    virtual ~MacTaskMenuWriter() = default;

    // One task completes or reopens; several complete.
    virtual void toggleCompletion(const QList<TaskItem> &tasks) = 0;
    // One task's flag flips; several are all marked.
    virtual void togglePriority(const QList<TaskItem> &tasks) = 0;
    virtual QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                     std::optional<TaskRecurrenceFrequency> recurrence) = 0;
    virtual QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) = 0;
    virtual QCoro::Task<PingOutcome> pingAssignees(TaskItem task) = 0;
};
