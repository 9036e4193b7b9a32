/*
 * Passes a task's assignment change straight to the notification service, moving the task and both
 * assignee lists into the call.
 */
#include "viewmodels/tasks/NotificationAssignmentChangeNotifier.h"

#include "services/directory/NotificationAPIService.h"

NotificationAssignmentChangeNotifier::NotificationAssignmentChangeNotifier(NotificationAPIService &notifications)
    : m_notifications(notifications)
{
}

QCoro::Task<> NotificationAssignmentChangeNotifier::notifyAssignmentChanges(TaskItem task,
                                                                            QList<QUuid> previousAssigneeIds,
                                                                            QList<QUuid> newAssigneeIds,
                                                                            std::optional<QUuid> actorId,
                                                                            bool isRecurring)
{
    // Awaiting the service's task makes this one finish only when the service's call does, with
    // the same actor and recurrence flag passed through unchanged.
    co_await m_notifications.notifyAssignmentChanges(std::move(task), std::move(previousAssigneeIds),
                                                     std::move(newAssigneeIds), actorId, isRecurring);
}
