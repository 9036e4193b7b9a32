#pragma once

#include "services/directory/DirectoryProfileSource.h"
#include "services/workspace/ProfileRepository.h"

namespace zelvor::backend {
class BackendClient;
}

// The directory's profile reads through the workspace's ProfileRepository, under the signed-in
// user's session so that the row policies decide who is visible.
class BackendDirectoryProfileSource final : public DirectoryProfileSource {
public:
    explicit BackendDirectoryProfileSource(zelvor::backend::BackendClient &client);

    QCoro::Task<Profile> fetchProfile(QUuid id) override;
    QCoro::Task<QList<Profile>> fetchProfiles(QList<QUuid> ids) override;
    QCoro::Task<QList<Profile>> fetchOrganizationMembers(QString organizationName) override;
    QCoro::Task<QList<Profile>> fetchProjectManagers(QList<QString> organizationNames) override;
    QCoro::Task<Profile> updateTimezone(QUuid id, QString timezone) override;

private:
    ProfileRepository m_repository;
};
