#pragma once

#include "models/Profile.h"
#include "services/directory/DirectoryProfileSource.h"
#include "services/directory/TeamExternalAPIService.h"
#include "services/tasks/StatusUpdateRepository.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// Reads people, organisations and memberships from the backend and returns what it read,
// keeping none of it: the directory decides whether an answer still applies. The reads that
// may fail quietly log the failure and return nothing; the others throw it. Each read awaits
// once and touches nothing of the loader after that, so the owner may go away mid-read.
class DirectoryLoader {
public:
    DirectoryLoader(zelvor::backend::BackendClient &client, std::unique_ptr<DirectoryProfileSource> profiles);

    QCoro::Task<std::optional<Profile>> currentUser(QUuid userId);
    // The row as written, or nothing when the write failed.
    QCoro::Task<std::optional<Profile>> updateTimezone(QUuid userId, QString timezone);
    // Throws the fetch's failure.
    QCoro::Task<QList<Profile>> profiles(QList<QUuid> ids);
    QCoro::Task<std::optional<QList<Profile>>> prefetchProfiles(QList<QUuid> ids);
    QCoro::Task<std::optional<QHash<QUuid, int>>> statusUpdateCounts(QList<QUuid> taskIds);

    QCoro::Task<std::optional<QList<Profile>>> organizationMembers(QString organizationName);
    // The web application answers for the caller's own organisation.
    QCoro::Task<std::optional<QList<Profile>>> externalMembers();
    // Asked for by name in a stable order.
    QCoro::Task<std::optional<QList<Profile>>> projectManagers(QSet<QString> organizations);
    // People who were managers before a reload, read again by id.
    QCoro::Task<std::optional<QList<Profile>>> formerManagers(QSet<QUuid> ids);

private:
    std::unique_ptr<DirectoryProfileSource> m_profiles;
    StatusUpdateRepository m_updates;
    TeamExternalAPIService m_external;
};
