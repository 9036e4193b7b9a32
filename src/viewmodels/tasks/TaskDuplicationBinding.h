#pragma once

#include "services/domain/TaskDuplicationServices.h"

#include <functional>

class DirectoryStore;
class NotificationAPIService;
class TaskRepository;

// A duplication's services bound to the real ones: the signed-in user and the realtime
// authorisation epoch, the people directory, the task repository, the activity log and the
// notification service. Every reference must outlive the duplications that use it.
class TaskDuplicationBinding final : public TaskDuplicationServices {
public:
    TaskDuplicationBinding(std::function<std::optional<QUuid>()> currentUserId,
                           std::function<quint64()> authorizationEpoch, DirectoryStore &directory,
                           TaskRepository &tasks, ActivityLogWriter &activityLog,
                           NotificationAPIService &notifications);

    std::optional<QUuid> currentUserId() const override;
    quint64 authorizationEpoch() const override;
    QCoro::Task<> loadMissingProfiles(QSet<QUuid> userIds) override;
    QList<Profile> assignableProfiles(const Project &project) const override;
    QHash<QUuid, Profile> profilesById() const override;
    QCoro::Task<TaskItem> createDuplicate(TaskItem source, QString title, Project project,
                                          QList<QUuid> assigneeIds) override;
    ActivityLogWriter &activityLog() override;
    QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds, QList<QUuid> newAssigneeIds,
                                          QUuid actorId, bool isRecurring) override;

private:
    std::function<std::optional<QUuid>()> m_currentUserId;
    std::function<quint64()> m_authorizationEpoch;
    DirectoryStore &m_directory;
    TaskRepository &m_tasks;
    ActivityLogWriter &m_activityLog;
    NotificationAPIService &m_notifications;
};
