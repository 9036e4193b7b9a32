#pragma once

#include "services/tasks/AssignmentChangeNotifier.h"

// Keeps every assignment notice it is asked to send, so a test can see who would be told.
class RecordingNotifier : public AssignmentChangeNotifier {
public:
    struct Call {
        TaskItem task;
        QList<QUuid> previousAssigneeIds;
        QList<QUuid> newAssigneeIds;
        std::optional<QUuid> actorId;
        bool isRecurring = false;
    };

    QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds, QList<QUuid> newAssigneeIds,
                                          std::optional<QUuid> actorId, bool isRecurring) override
    {
        calls.append(
            {std::move(task), std::move(previousAssigneeIds), std::move(newAssigneeIds), actorId, isRecurring});
        co_return;
    }

    QList<Call> calls;
};
