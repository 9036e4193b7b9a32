/*
 * Holds the directory's published state and runs the loads that fill it, reading the backend
 * through DirectoryLoader and deriving answers through DirectoryLookup. Every change goes through
 * publish or storeProfile, which emit the field's own signal and then changed(). Before its first
 * await, each load takes a QPointer to the store and a snapshot of m_authorizationGeneration.
 * After each await it applies results only if the store still exists and isCurrent holds.
 * bindCompletionActorCache, reset and invalidateAuthorization move the generation, so older loads
 * discard their answers. Loaded-markers let loads that are not forced skip the request when the
 * same list is already filled.
 */
#include "services/directory/DirectoryStore.h"

#include "platform/async/CancelledError.h"
#include "platform/backend/BackendClient.h"
#include "platform/logging/AppLog.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/BackendDirectoryProfileSource.h"
#include "services/directory/FailureLog.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TextTrimming.h"
#include "services/tasks/TaskCompletionActorAPIService.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

using zelvor::logging::AppLog;

namespace {

// No profile and a profile without an organisation both give nullopt, so these two cases compare
// equal.
std::optional<QString> organizationOf(const std::optional<Profile> &profile)
{
    return profile ? profile->organizationName : std::nullopt;
}

// The organisation names of the team projects, as stored (untrimmed), blank ones left out.
QSet<QString> teamProjectOrganizations(const QList<Project> &projects)
{
    QSet<QString> names;
    for (const Project &project : projects) {
        if (isTeamProject(project) && project.organizationName && !fullyTrimmed(*project.organizationName).isEmpty())
            names.insert(*project.organizationName);
    }
    return names;
}

// The union of member ids across team projects. A project without a member list adds nothing.
QSet<QUuid> teamProjectMemberIds(const QList<Project> &projects)
{
    QSet<QUuid> ids;
    for (const Project &project : projects) {
        if (isTeamProject(project) && project.memberIds) {
            for (const QUuid &id : *project.memberIds)
                ids.insert(id);
        }
    }
    return ids;
}

} // namespace

// Delegates with empty Services, so every dependency takes its default.
DirectoryStore::DirectoryStore(zelvor::backend::BackendClient &client, QObject *parent)
    : DirectoryStore(client, Services{}, parent)
{
}

// m_completionActorCache is built over *m_completionActorFetcher, so the fetcher must be declared,
// and therefore initialised, before the cache. Reordering those members would dereference a
// fetcher that does not exist yet. Without an injected zone source, the system time zone id is
// read at each call.
DirectoryStore::DirectoryStore(zelvor::backend::BackendClient &client, Services services, QObject *parent)
    : QObject(parent), m_loader(client,
                                services.profiles ? std::move(services.profiles)
                                                  : std::make_unique<BackendDirectoryProfileSource>(client)),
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
    // Both signals fire for every row, so storing n rows emits 2n signals.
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
    // The markers are cleared together with the lists, so the next load that is not forced
    // requests again rather than trusting an empty list.
    m_loadedOrgName.reset();
    m_loadedExternalOrgName.reset();
    publish(m_orgMembers, QList<Profile>{}, &DirectoryStore::orgMembersChanged);
    publish(m_externalMembers, QList<Profile>{}, &DirectoryStore::externalMembersChanged);
    publish(m_projectManagerProfiles, QList<Profile>{}, &DirectoryStore::projectManagerProfilesChanged);
    m_loadedProjectManagerOrganizations.clear();
}

bool DirectoryStore::isCurrent(quint64 generation) const
{
    // A snapshot is current only if no bind, reset or revocation happened since it was taken and
    // access is not revoked. activate and loadCurrentUser clear the revoked flag again.
    return generation == m_authorizationGeneration && !m_authorizationInvalidated;
}

DirectoryLookup DirectoryStore::lookup() const
{
    // The lookup holds references to these members, so it must not outlive the store or be kept
    // across changes.
    return DirectoryLookup(
        {m_profilesById, m_orgMembers, m_externalMembers, m_projectManagerProfiles, m_currentUserProfile});
}

std::optional<TaskCompletionActor> DirectoryStore::completionActor(const TaskItem &task) const
{
    return DirectoryLookup::completionActor(m_completionActorCache, task);
}

QList<Profile> DirectoryStore::projectMembers(const Project &project) const
{
    return lookup().projectMembers(project);
}

QList<Profile> DirectoryStore::assignableProfiles(const Project &project) const
{
    return lookup().assignableProfiles(project);
}

QList<Profile> DirectoryStore::pipelineTargets(const Project &project) const
{
    return lookup().pipelineTargets(project);
}

QList<Profile> DirectoryStore::addingOrganizationMembers(const Project &project, const QList<Profile> &profiles) const
{
    return lookup().addingOrganizationMembers(project, profiles);
}

void DirectoryStore::bindCompletionActorCache(const QUuid &userId)
{
    // Only a change of owner outdates in-flight loads and clears the published actors. Binding the
    // same user again leaves both untouched.
    if (m_completionActorCache.setOwner(userId)) {
        ++m_authorizationGeneration;
        setCompletionActorsById({});
    }
}

QCoro::Task<> DirectoryStore::activate(Profile profile)
{
    // Checked after each await, because the store may be destroyed while the task is suspended.
    QPointer<DirectoryStore> self(this);
    bindCompletionActorCache(profile.id);
    // Read before any await, so reconcileCurrentUser compares against the organisation that was
    // held when activation began.
    const std::optional<QString> previousOrganization = organizationOf(m_currentUserProfile);
    // Clears any revocation, so loads started after this point may apply again.
    m_authorizationInvalidated = false;
    co_await authorizeCompletionActors(profile.id);
    if (!self)
        co_return;
    co_await reconcileCurrentUser(std::move(profile), previousOrganization);
}

QCoro::Task<> DirectoryStore::authorizeCompletionActors(QUuid userId)
{
    // Binding here makes a direct call bind the cache too. When called from activate, the owner is
    // already set and nothing moves.
    bindCompletionActorCache(userId);
    m_completionActorCache.isAuthorized = true;
    // What the cache already holds is published before the prefetch adds to it.
    setCompletionActorsById(m_completionActorCache.actorsById);
    // Completers asked for while the cache was not yet allowed to look them up.
    co_await prefetchCompletionActors({});
}

QCoro::Task<> DirectoryStore::reconcileCurrentUser(Profile profile, std::optional<QString> previousOrganizationName)
{
    // previousOrganizationName is used when present; otherwise the current profile's organisation
    // is read. For example, nullopt with a current profile in "Acme" compares against "Acme".
    const std::optional<QString> previous =
        previousOrganizationName ? previousOrganizationName : organizationOf(m_currentUserProfile);
    setCurrentUserProfile(profile);
    storeProfile(profile);
    // Any change of organisation, including gaining or losing one, drops the organisation lists
    // and their markers so that they load again for the new one.
    if (previous != profile.organizationName)
        clearOrganizationLists();
    co_await loadCurrentUserAvatar(profile.avatar);
}

QCoro::Task<> DirectoryStore::loadCurrentUser(QUuid userId)
{
    QPointer<DirectoryStore> self(this);
    bindCompletionActorCache(userId);
    // Taken after binding, so a bind for another user during the fetches stops this load at the
    // check below.
    const quint64 generation = m_authorizationGeneration;
    std::optional<Profile> fetched = co_await m_loader.currentUser(userId);
    // A failed fetch leaves the store untouched.
    if (!fetched || !self)
        co_return;
    Profile profile = std::move(*fetched);
    const QString deviceZone = m_deviceTimeZoneId();
    // The device zone is written back when it differs. If that write fails, the fetched profile is
    // kept with its old zone.
    if (profile.timezone != deviceZone) {
        std::optional<Profile> updated = co_await m_loader.updateTimezone(userId, deviceZone);
        if (!self)
            co_return;
        if (updated)
            profile = std::move(*updated);
    }
    // Checked only after both awaits: a bind or reset during them abandons the load before
    // anything is published.
    if (generation != m_authorizationGeneration)
        co_return;
    m_authorizationInvalidated = false;
    co_await authorizeCompletionActors(userId);
    if (!self)
        co_return;
    // Published only after authorisation, so the signed-in profile appears with the completion
    // cache already allowed.
    setCurrentUserProfile(profile);
    storeProfile(profile);
    co_await loadCurrentUserAvatar(profile.avatar);
}

QCoro::Task<> DirectoryStore::loadCurrentUserAvatar(std::optional<QString> address)
{
    QPointer<DirectoryStore> self(this);
    const QString trimmed = address ? fullyTrimmed(*address) : QString();
    // An absent or blank address clears the avatar, but it emits signals only when an address had
    // been loaded.
    if (trimmed.isEmpty()) {
        if (m_loadedAvatarURLString) {
            m_loadedAvatarURLString.reset();
            setCurrentUserAvatar(std::nullopt);
        }
        co_return;
    }
    // The same address with an image already held needs no request. The same address whose image
    // is missing is tried again.
    if (m_loadedAvatarURLString == trimmed && m_currentUserAvatar)
        co_return;
    m_loadedAvatarURLString = trimmed;
    const QUrl url(trimmed, QUrl::StrictMode);
    // A malformed or relative address leaves no avatar and sends no request, though the address
    // stays recorded.
    if (!url.isValid() || url.isRelative()) {
        setCurrentUserAvatar(std::nullopt);
        co_return;
    }
    std::optional<QImage> image;
    // Without an avatar cache the image stays nullopt, so the avatar is cleared below.
    if (m_avatars)
        image = co_await m_avatars->image(url);
    // A later call for another address owns the avatar now.
    if (!self || m_loadedAvatarURLString != trimmed)
        co_return;
    setCurrentUserAvatar(std::move(image));
}

QCoro::Task<> DirectoryStore::prefetchProfiles(QSet<QUuid> ids)
{
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    QList<QUuid> wanted;
    for (const QUuid &id : ids) {
        // Skips ids that are already stored or being fetched by another prefetch, so overlapping
        // calls never ask for the same id twice.
        if (!m_profilesById.contains(id) && !m_inflightProfileIds.contains(id))
            wanted.append(id);
    }
    if (wanted.isEmpty())
        co_return;
    for (const QUuid &id : wanted)
        m_inflightProfileIds.insert(id);
    // Ids are marked in flight only across this await.
    const std::optional<QList<Profile>> rows = co_await m_loader.prefetchProfiles(wanted);
    if (!self)
        co_return;
    // Rows from a failed fetch, or from one overtaken by a bind or revocation, are dropped, but
    // the in-flight marks are still cleared below.
    if (rows && isCurrent(generation)) {
        for (const Profile &row : *rows)
            storeProfile(row);
    }
    // Ids the backend did not return stay absent and unmarked, so a later prefetch asks for them
    // again.
    for (const QUuid &id : wanted)
        m_inflightProfileIds.remove(id);
}

QCoro::Task<QList<Profile>> DirectoryStore::loadMissingProfiles(QSet<QUuid> ids)
{
    if (ids.isEmpty())
        co_return QList<Profile>{};
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    QList<QUuid> missing;
    // Unlike prefetchProfiles, this fetches ids that are already in flight again.
    for (const QUuid &id : ids) {
        if (!m_profilesById.contains(id))
            missing.append(id);
    }
    if (!missing.isEmpty()) {
        // This call throws on failure, so a failed fetch reaches the caller.
        const QList<Profile> rows = co_await m_loader.profiles(missing);
        // A user change or revocation during the fetch is reported as CancelledError rather than
        // as a partial result.
        if (!self || !isCurrent(generation))
            throw zelvor::async::CancelledError();
        mergeProfiles(rows);
    }
    // Also catches a revocation when nothing had to be fetched.
    if (!isCurrent(generation))
        throw zelvor::async::CancelledError();
    QList<Profile> found;
    // Results follow the set's iteration order, and ids with no stored profile are left out. For
    // example, ids {a, b} with only a stored give [a].
    for (const QUuid &id : ids) {
        if (const auto profile = m_profilesById.constFind(id); profile != m_profilesById.cend())
            found.append(*profile);
    }
    co_return found;
}

void DirectoryStore::mergeProfiles(const QList<Profile> &profiles)
{
    // While access is revoked nothing is stored, whatever result reaches here.
    if (m_authorizationInvalidated)
        return;
    for (const Profile &profile : profiles)
        storeProfile(profile);
}

QCoro::Task<> DirectoryStore::refreshStatusUpdateCounts(QList<QUuid> taskIds)
{
    if (taskIds.isEmpty())
        co_return;
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    const std::optional<QHash<QUuid, int>> counts = co_await m_loader.statusUpdateCounts(taskIds);
    // A failed fetch, a destroyed store or an outdated generation keeps the current counts.
    if (!counts || !self || !isCurrent(generation))
        co_return;
    // Tasks missing from the answer keep their earlier count.
    QHash<QUuid, int> merged = m_statusUpdateCounts;
    // Keys present in both hashes take the new value. For example, old {t1: 2, t2: 5} and answer
    // {t1: 3} give {t1: 3, t2: 5}.
    merged.insert(*counts);
    publish(m_statusUpdateCounts, std::move(merged), &DirectoryStore::statusUpdateCountsChanged);
}

QCoro::Task<> DirectoryStore::prefetchCompletionActors(QList<TaskItem> tasks)
{
    QPointer<DirectoryStore> self(this);
    try {
        // The published map is replaced only when the prefetch reports a change.
        const bool changed = co_await m_completionActorCache.prefetch(std::move(tasks));
        if (self && changed)
            setCompletionActorsById(m_completionActorCache.actorsById);
    } catch (...) {
        FailureLog::error(AppLog::directory(), u"completion actor prefetch failed: %{public}s",
                          {FailureLog::describe(std::current_exception())});
    }
}

void DirectoryStore::reset()
{
    // Unlike invalidateAuthorization, this keeps profilesById, the status counts and the in-flight
    // ids, clears the revoked flag, and leaves the cache without an owner.
    ++m_authorizationGeneration;
    m_authorizationInvalidated = false;
    ++m_completionActorCache.generation;
    m_completionActorCache.isAuthorized = false;
    m_completionActorCache.reset(std::nullopt, false);
    setCompletionActorsById({});
    setCurrentUserProfile(std::nullopt);
    setCurrentUserAvatar(std::nullopt);
    m_loadedAvatarURLString.reset();
    clearOrganizationLists();
}

void DirectoryStore::invalidateAuthorization()
{
    // Revokes access. The raised flag makes isCurrent false for every generation until activate or
    // loadCurrentUser clears it. Every published value, including profilesById and the counts, is
    // emptied, and the cache keeps its owner id but not its entries.
    ++m_authorizationGeneration;
    m_authorizationInvalidated = true;
    ++m_completionActorCache.generation;
    m_completionActorCache.isAuthorized = false;
    m_completionActorCache.reset(m_completionActorCache.ownerId, false);
    setCompletionActorsById({});
    setCurrentUserProfile(std::nullopt);
    setCurrentUserAvatar(std::nullopt);
    m_loadedAvatarURLString.reset();
    setProfilesById({});
    publish(m_statusUpdateCounts, QHash<QUuid, int>{}, &DirectoryStore::statusUpdateCountsChanged);
    clearOrganizationLists();
    // The in-flight marks are dropped, so later prefetches are not skipped for ids whose fetch was
    // abandoned.
    m_inflightProfileIds.clear();
}

QCoro::Task<bool> DirectoryStore::loadOrganizationMembers(QString organizationName, bool force)
{
    // An empty name loads nothing and reports false.
    if (organizationName.isEmpty())
        co_return false;
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    // An empty loaded list never counts as loaded, so an organisation with no active members is
    // asked for again on each call.
    if (!force && m_loadedOrgName == organizationName && !m_orgMembers.isEmpty())
        co_return true;
    const std::optional<QList<Profile>> rows = co_await m_loader.organizationMembers(organizationName);
    // false means nothing was applied: the fetch failed, the store is gone, or the generation is
    // outdated.
    if (!rows || !self || !isCurrent(generation))
        co_return false;
    // The list is replaced wholesale, and its rows are also stored by id.
    publish(m_orgMembers, *rows, &DirectoryStore::orgMembersChanged);
    m_loadedOrgName = organizationName;
    mergeProfiles(*rows);
    co_return true;
}

QCoro::Task<> DirectoryStore::loadExternalMembers(QString organizationName, bool force)
{
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    // As with organisation members, an empty list is fetched again.
    if (!force && m_loadedExternalOrgName == organizationName && !m_externalMembers.isEmpty())
        co_return;
    // The name only marks the list: the answer is for the caller's own organisation.
    const std::optional<QList<Profile>> profiles = co_await m_loader.externalMembers();
    if (!profiles || !self || !isCurrent(generation))
        co_return;
    publish(m_externalMembers, *profiles, &DirectoryStore::externalMembersChanged);
    m_loadedExternalOrgName = organizationName;
    mergeProfiles(*profiles);
}

QCoro::Task<bool> DirectoryStore::loadProjectManagerProfiles(QList<Project> projects, bool force)
{
    const QSet<QString> organizations = teamProjectOrganizations(projects);
    // No team organisation means no managers: the list is emptied and reported as loaded without
    // any request.
    if (organizations.isEmpty()) {
        publish(m_projectManagerProfiles, QList<Profile>{}, &DirectoryStore::projectManagerProfilesChanged);
        m_loadedProjectManagerOrganizations.clear();
        co_return true;
    }
    // Skips the request when the same set of untrimmed names is already loaded with a non-empty
    // list.
    if (!force && organizations == m_loadedProjectManagerOrganizations && !m_projectManagerProfiles.isEmpty())
        co_return true;
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    const std::optional<QList<Profile>> rows = co_await m_loader.projectManagers(organizations);
    if (!rows || !self || !isCurrent(generation))
        co_return false;
    publish(m_projectManagerProfiles, *rows, &DirectoryStore::projectManagerProfilesChanged);
    m_loadedProjectManagerOrganizations = organizations;
    mergeProfiles(*rows);
    co_return true;
}

QCoro::Task<> DirectoryStore::loadOrganizationDirectory(std::optional<QString> organizationName)
{
    // An absent or empty name loads nothing.
    if (!organizationName || organizationName->isEmpty())
        co_return;
    // Both start at once and are both awaited.
    QCoro::Task<bool> members = loadOrganizationMembers(*organizationName, false);
    QCoro::Task<> externals = loadExternalMembers(*organizationName, false);
    co_await members;
    co_await externals;
}

QCoro::Task<> DirectoryStore::refreshExternalMembers()
{
    // Without a signed-in organisation nothing is refreshed.
    if (!m_currentUserProfile || !m_currentUserProfile->organizationName
        || m_currentUserProfile->organizationName->isEmpty())
        co_return;
    co_await loadExternalMembers(*m_currentUserProfile->organizationName, true);
}

QCoro::Task<> DirectoryStore::refreshOrganizationAndManagers(std::optional<QString> organizationName,
                                                             QList<Project> projects)
{
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    // Who counted as a manager before the reload: a person who stopped being one is checked again.
    const QSet<QUuid> managerIds = knownManagerIds(m_orgMembers, m_projectManagerProfiles, m_profilesById, projects);

    // An absent organisation becomes an empty name, which loads nothing and returns false, so
    // bothLoaded ends up false.
    QCoro::Task<bool> members = loadOrganizationMembers(organizationName.value_or(QString()), true);
    QCoro::Task<bool> managers = loadProjectManagerProfiles(projects, true);
    const bool membersLoaded = co_await members;
    const bool managersLoaded = co_await managers;
    if (!self || !isCurrent(generation))
        co_return;
    // Passed to the merge, so it is told whether either load failed.
    const bool bothLoaded = membersLoaded && managersLoaded;

    const QSet<QUuid> memberIds = teamProjectMemberIds(projects);
    // Only people who are team project members and were managers before are fetched again. For
    // example, members {a, b} and former managers {b, c} give {b}.
    const QSet<QUuid> recheck = QSet<QUuid>(memberIds).intersect(managerIds);
    if (recheck.isEmpty()) {
        // With nobody to recheck, the merge runs at once with an empty fetched list.
        setProfilesById(mergeProjectManagerProfiles(m_profilesById, managerIds, memberIds, QList<Profile>{},
                                                    lookup().managerCandidates(), bothLoaded));
        co_return;
    }

    // A failed refetch passes nullopt on to the merge rather than stopping the refresh.
    const std::optional<QList<Profile>> fetched = co_await m_loader.formerManagers(recheck);
    if (!self || !isCurrent(generation))
        co_return;
    setProfilesById(mergeProjectManagerProfiles(m_profilesById, managerIds, memberIds, fetched,
                                                lookup().managerCandidates(), bothLoaded));
}

#include "moc_DirectoryStore.cpp"
