#pragma once

#include "models/Organization.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "platform/foundation/Timestamp.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What a workspace load reads, each operation as the repositories, the people directory and
// the workspace realtime channel offer it. Every fetch throws the backend's error unchanged.
class MacWorkspaceLoadSources {
public:
    virtual ~MacWorkspaceLoadSources() = default;

    virtual QCoro::Task<Profile> fetchProfile(QUuid userId) = 0;
    virtual QCoro::Task<QList<Project>> fetchActiveProjects() = 0;
    virtual QCoro::Task<Profile> updateTimezone(QUuid userId, QString zone) = 0;
    // The people directory learns the signed-in profile, then the organisation's people.
    virtual QCoro::Task<> activateDirectory(Profile profile) = 0;
    virtual QCoro::Task<> refreshOrganizationDirectory(std::optional<QString> organizationName,
                                                       QList<Project> projects) = 0;
    virtual QCoro::Task<QList<TaskItem>> fetchOpenTasks(QList<QUuid> projectIds) = 0;
    virtual QCoro::Task<QList<TaskItem>> fetchFocusTasks(QList<QUuid> projectIds) = 0;
    virtual QCoro::Task<QList<TaskItem>> fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start,
                                                             Timestamp end) = 0;
    virtual QCoro::Task<QList<TaskPipelineRank>> fetchRanks() = 0;
    virtual QCoro::Task<QList<TaskPipelineWorking>> fetchWorking() = 0;
    virtual QCoro::Task<std::optional<Organization>> fetchOrganization(QString name) = 0;
    // Counters of the workspace realtime channel: access revocations and working-mark changes.
    virtual quint64 authorizationEpoch() const = 0;
    virtual quint64 workingRevision() const = 0;
    // The identifier of the computer's current time zone.
    virtual QString deviceTimeZone() const = 0;
};
