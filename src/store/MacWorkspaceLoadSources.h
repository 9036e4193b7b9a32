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

#include <functional>
#include <optional>

// What a workspace load reads, each operation as the repositories, the people directory and
// the workspace realtime channel offer it. Every fetch throws the backend's error unchanged.
struct MacWorkspaceLoadSources {
    std::function<QCoro::Task<Profile>(QUuid)> fetchProfile;
    std::function<QCoro::Task<QList<Project>>()> fetchActiveProjects;
    std::function<QCoro::Task<Profile>(QUuid, QString)> updateTimezone;
    // The people directory learns the signed-in profile, then the organisation's people.
    std::function<QCoro::Task<>(Profile)> activateDirectory;
    std::function<QCoro::Task<>(std::optional<QString>, QList<Project>)> refreshOrganizationDirectory;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>)> fetchOpenTasks;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>)> fetchFocusTasks;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>, Timestamp, Timestamp)> fetchCompletedTasks;
    std::function<QCoro::Task<QList<TaskPipelineRank>>()> fetchRanks;
    std::function<QCoro::Task<QList<TaskPipelineWorking>>()> fetchWorking;
    std::function<QCoro::Task<std::optional<Organization>>(QString)> fetchOrganization;
    // Counters of the workspace realtime channel: access revocations and working-mark changes.
    std::function<quint64()> authorizationEpoch = [] { return quint64(0); };
    std::function<quint64()> workingRevision = [] { return quint64(0); };
    // The identifier of the computer's current time zone.
    std::function<QString()> deviceTimeZone;
};
