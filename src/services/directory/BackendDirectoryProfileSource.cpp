/*
 * Each method forwards to the ProfileRepository built over the given client and returns its result
 * unchanged. An exception from the repository passes through the co_await to the caller. Arguments
 * are taken by value into each coroutine and moved on into the repository call. Organization
 * members come from the repository's active-member query.
 */
#include "services/directory/BackendDirectoryProfileSource.h"

BackendDirectoryProfileSource::BackendDirectoryProfileSource(zelvor::backend::BackendClient &client)
    : m_repository(client)
{
}

QCoro::Task<Profile> BackendDirectoryProfileSource::fetchProfile(QUuid id)
{
    Profile profile = co_await m_repository.fetchProfile(id);
    co_return profile;
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchProfiles(QList<QUuid> ids)
{
    QList<Profile> profiles = co_await m_repository.fetchProfiles(std::move(ids));
    co_return profiles;
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchOrganizationMembers(QString organizationName)
{
    QList<Profile> members = co_await m_repository.fetchActiveMembers(std::move(organizationName));
    co_return members;
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchProjectManagers(QList<QString> organizationNames)
{
    QList<Profile> managers = co_await m_repository.fetchProjectManagers(std::move(organizationNames));
    co_return managers;
}

QCoro::Task<Profile> BackendDirectoryProfileSource::updateTimezone(QUuid id, QString timezone)
{
    Profile profile = co_await m_repository.updateTimezone(id, std::move(timezone));
    co_return profile;
}
