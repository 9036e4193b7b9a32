/*
 * Binds each TaskDuplicationServices call to the objects handed to the constructor, adding no
 * logic of its own: the signed-in user and the authorisation epoch are read through the stored
 * functions on every call, while directory, task, activity-log and notification calls pass
 * straight to the referenced objects. The binding keeps only references and functions, so it owns
 * none of the objects it forwards to.
 */
#include "viewmodels/tasks/TaskDuplicationBinding.h"

#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/tasks/TaskRepository.h"

TaskDuplicationBinding::TaskDuplicationBinding(std::function<std::optional<QUuid>()> currentUserId,
                                               std::function<quint64()> authorizationEpoch, DirectoryStore &directory,
                                               TaskRepository &tasks, ActivityLogWriter &activityLog,
                                               NotificationAPIService &notifications)
    : m_currentUserId(std::move(currentUserId)), m_authorizationEpoch(std::move(authorizationEpoch)),
      m_directory(directory), m_tasks(tasks), m_activityLog(activityLog), m_notifications(notifications)
{
}

std::optional<QUuid> TaskDuplicationBinding::currentUserId() const
{
    // The function is called anew each time, so a sign-in or sign-out between two calls is seen by
    // the second one.
    return m_currentUserId();
}

quint64 TaskDuplicationBinding::authorizationEpoch() const
{
    // Like the user, the epoch is read fresh on every call rather than held.
    return m_authorizationEpoch();
}

QCoro::Task<> TaskDuplicationBinding::loadMissingProfiles(QSet<QUuid> userIds)
{
    co_await m_directory.loadMissingProfiles(std::move(userIds));
}

QList<Profile> TaskDuplicationBinding::assignableProfiles(const Project &project) const
{
    return m_directory.assignableProfiles(project);
}

QHash<QUuid, Profile> TaskDuplicationBinding::profilesById() const
{
    return m_directory.profilesById();
}

QCoro::Task<TaskItem> TaskDuplicationBinding::createDuplicate(TaskItem source, QString title, Project project,
                                                              QList<QUuid> assigneeIds)
{
    // The duplicated task and any exception from duplicateTask reach the caller unchanged through
    // the awaited coroutine.
    co_return co_await m_tasks.duplicateTask(std::move(source), std::move(title), std::move(project),
                                             std::move(assigneeIds));
}

ActivityLogWriter &TaskDuplicationBinding::activityLog()
{
    return m_activityLog;
}

QCoro::Task<> TaskDuplicationBinding::notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds,
                                                              QList<QUuid> newAssigneeIds, QUuid actorId,
                                                              bool isRecurring)
{
    // All five arguments pass through unchanged, `isRecurring` included, and any failure of the
    // notification call reaches the awaiting caller.
    co_await m_notifications.notifyAssignmentChanges(std::move(task), std::move(previousAssigneeIds),
                                                     std::move(newAssigneeIds), actorId, isRecurring);
}
