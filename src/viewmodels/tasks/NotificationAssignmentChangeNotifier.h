#pragma once

#include "services/tasks/AssignmentChangeNotifier.h"

class NotificationAPIService;

// Tells assignees through the web application's notification endpoint. Every page's task
// repository gets one (TaskPageEnvironment::makeTaskRepository), so the people on a repeating
// task's next occurrence hear of it.
class NotificationAssignmentChangeNotifier final : public AssignmentChangeNotifier {
public:
    explicit NotificationAssignmentChangeNotifier(NotificationAPIService &notifications);

    QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds, QList<QUuid> newAssigneeIds,
                                          std::optional<QUuid> actorId, bool isRecurring) override;

private:
    NotificationAPIService &m_notifications;
};
