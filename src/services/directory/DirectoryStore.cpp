#include "services/directory/DirectoryStore.h"

#include "platform/backend/BackendClient.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/BackendDirectoryProfileSource.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TextTrimming.h"
#include "services/tasks/TaskCompletionActorAPIService.h"

#include <QtCore/QTimeZone>

#include <algorithm>

namespace {

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? fullyTrimmed(*text) : QString();
}

bool isActiveOrUnset(const std::optional<Profile::Status> &status)
{
    return !status || *status == Profile::Status::active;
}

} // namespace

DirectoryStore::DirectoryStore(zelvor::backend::BackendClient &client, QObject *parent)
    : DirectoryStore(client, Services{}, parent)
{
}

DirectoryStore::DirectoryStore(zelvor::backend::BackendClient &client, Services services, QObject *parent)
    : QObject(parent), m_profilesRepo(services.profiles ? std::move(services.profiles)
                                                        : std::make_unique<BackendDirectoryProfileSource>(client)),
      m_updatesRepo(client), m_externalAPI(client),
      m_completionActorFetcher(services.completionActorFetcher
                                   ? std::move(services.completionActorFetcher)
                                   : std::make_unique<TaskCompletionActorAPIService>(client)),
      m_completionActorCache(*m_completionActorFetcher), m_avatars(services.avatars),
      m_deviceTimeZoneId(services.deviceTimeZoneId ? std::move(services.deviceTimeZoneId)
                                                   : [] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); })
{
}

DirectoryStore::~DirectoryStore() = default;

void DirectoryStore::storeProfile(const Profile &profile)
{
    // In place: copying the whole map for every row would make a load quadratic.
    m_profilesById.insert(profile.id, profile);
    emit profilesByIdChanged();
    emit changed();
}

void DirectoryStore::setProfilesById(QHash<QUuid, Profile> profiles)
{
    publish(m_profilesById, std::move(profiles), &DirectoryStore::profilesByIdChanged);
}

void DirectoryStore::setCompletionActorsById(QHash<QUuid, TaskCompletionActor> actors)
{
    publish(m_completionActorsById, std::move(actors), &DirectoryStore::completionActorsByIdChanged);
}

void DirectoryStore::setCurrentUserProfile(std::optional<Profile> profile)
{
    publish(m_currentUserProfile, std::move(profile), &DirectoryStore::currentUserProfileChanged);
}

void DirectoryStore::setCurrentUserAvatar(std::optional<QImage> image)
{
    publish(m_currentUserAvatar, std::move(image), &DirectoryStore::currentUserAvatarChanged);
}

void DirectoryStore::clearOrganizationLists()
{
    m_loadedOrgName.reset();
    m_loadedExternalOrgName.reset();
    publish(m_orgMembers, QList<Profile>{}, &DirectoryStore::orgMembersChanged);
    publish(m_externalMembers, QList<Profile>{}, &DirectoryStore::externalMembersChanged);
    publish(m_projectManagerProfiles, QList<Profile>{}, &DirectoryStore::projectManagerProfilesChanged);
    m_loadedProjectManagerOrganizations.clear();
}

bool DirectoryStore::isCurrent(quint64 generation) const
{
    return generation == m_authorizationGeneration && !m_authorizationInvalidated;
}

std::optional<TaskCompletionActor> DirectoryStore::completionActor(const TaskItem &task) const
{
    if (!m_completionActorCache.isAuthorized)
        return std::nullopt;
    if (!task.isCompleted.value_or(false) || !task.completedBy)
        return std::nullopt;
    const auto found = m_completionActorCache.actorsById.constFind(*task.completedBy);
    if (found == m_completionActorCache.actorsById.cend())
        return std::nullopt;
    return *found;
}

QList<Profile> DirectoryStore::projectMembers(const Project &project) const
{
    QList<Profile> candidates = m_orgMembers + m_projectManagerProfiles;
    if (m_currentUserProfile)
        candidates.append(*m_currentUserProfile);
    return projectMemberProfiles(project, m_profilesById, candidates);
}

QList<Profile> DirectoryStore::assignableProfiles(const Project &project) const
{
    if (isPersonalProject(project))
        return {};
    QList<Profile> members = projectMembers(project);
    if (currentUserManagesProject(project, m_currentUserProfile))
        return addingOrganizationMembers(project, members);
    return members;
}

QList<Profile> DirectoryStore::pipelineTargets(const Project &project) const
{
    if (!m_currentUserProfile)
        return {};
    const Profile &user = *m_currentUserProfile;
    if (user.role != Profile::Role::pm || !isActiveOrUnset(user.status))
        return {};
    if (project.isArchived.value_or(false) || isPersonalProject(project))
        return {};
    const QString organization = trimmedOrEmpty(user.organizationName);
    if (organization.isEmpty())
        return {};
    const QString projectOrganization = trimmedOrEmpty(project.organizationName);
    if (projectOrganization.isEmpty()) {
        // A project without an organisation is the manager's to fill only when they are on it.
        if (!project.memberIds || !project.memberIds->contains(user.id))
            return {};
    } else if (projectOrganization != organization) {
        return {};
    }
    QList<Profile> targets;
    for (const Profile &member : m_orgMembers) {
        if (!trimmedOrEmpty(member.name).isEmpty() && trimmedOrEmpty(member.organizationName) == organization
            && isActiveOrUnset(member.status))
            targets.append(member);
    }
    return targets;
}

QList<Profile> DirectoryStore::addingOrganizationMembers(const Project &project, const QList<Profile> &profiles) const
{
    const QString organization = project.organizationName.value_or(QString());
    if (organization.isEmpty())
        return profiles;

    QList<Profile> widened = profiles;
    QHash<QUuid, qsizetype> indexById;
    for (qsizetype i = 0; i < widened.size(); ++i)
        indexById.insert(widened[i].id, i);
    const auto put = [&](const Profile &profile) {
        if (const auto found = indexById.constFind(profile.id); found != indexById.cend()) {
            widened[*found] = profile;
        } else {
            indexById.insert(profile.id, widened.size());
            widened.append(profile);
        }
    };
    for (const Profile &member : m_orgMembers) {
        if (member.status == Profile::Status::active && member.organizationName == organization)
            put(member);
    }
    for (const Profile &member : m_externalMembers)
        put(member);

    const auto inOrganization = [&](const Profile &profile) {
        return profile.organizationName.value_or(QString()) == organization;
    };
    std::stable_sort(widened.begin(), widened.end(), [&](const Profile &lhs, const Profile &rhs) {
        const bool lhsInside = inOrganization(lhs);
        if (lhsInside != inOrganization(rhs))
            return lhsInside;
        return profileOrderLess(lhs, rhs);
    });
    return widened;
}
