#pragma once

#include "services/domain/ActivityLogWriter.h"

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

// What a duplication needs of the session, the people directory, the task repository, the
// activity log and the notification service. The app binds it to the real services.
class TaskDuplicationServices {
public:
    virtual ~TaskDuplicationServices() = default;

    // Session: the signed-in user and the realtime service's authorisation epoch.
    virtual std::optional<QUuid> currentUserId() const = 0;
    virtual quint64 authorizationEpoch() const = 0;

    // Directory: loads the profiles it does not know yet; throws its fetch error, or its
    // cancellation error when the account changed or access was revoked meanwhile.
    virtual QCoro::Task<> loadMissingProfiles(QSet<QUuid> userIds) = 0;
    virtual QList<Profile> assignableProfiles(const Project &project) const = 0;
    virtual QHash<QUuid, Profile> profilesById() const = 0;

    // Repository: inserts the duplicate and answers the stored row; throws the backend's error.
    virtual QCoro::Task<TaskItem> createDuplicate(TaskItem source, QString title, Project project,
                                                  QList<QUuid> assigneeIds) = 0;

    virtual ActivityLogWriter &activityLog() = 0;

    // Notifies the new assignees other than the actor; reports its own failures, never throws.
    virtual QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds,
                                                  QList<QUuid> newAssigneeIds, QUuid actorId, bool isRecurring) = 0;
};
