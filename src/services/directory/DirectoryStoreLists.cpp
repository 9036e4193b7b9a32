// DirectoryStore: the organisation members, the external collaborators and the managers of
// the organisations that own the loaded team projects.
#include "services/directory/DirectoryStore.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TextTrimming.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Writes one critical line to the directory category, with the failure's description as the only
// argument for the pattern's placeholder.
void logListFailure(QStringView pattern, const std::exception_ptr &failure)
{
    FailureLog::error(AppLog::directory(), pattern, {FailureLog::describe(failure)});
}

// The organisation names of the team projects, as stored (untrimmed), blank ones left out.
QSet<QString> teamProjectOrganizations(const QList<Project> &projects)
{
    QSet<QString> names;
    for (const Project &project : projects) {
        // Blankness is judged on the trimmed name, but the untrimmed name is stored, so " Acme"
        // and "Acme" become two separate entries.
        if (isTeamProject(project) && project.organizationName && !fullyTrimmed(*project.organizationName).isEmpty())
            names.insert(*project.organizationName);
    }
    return names;
}

// Gathers the member ids of every team project into one set, so a person on several projects
// appears once. Projects without a member list add nothing.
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

// Duplicates are not removed, so a person who is both an organisation member and a project manager
// appears twice. The signed-in user is always appended last when known.
QList<Profile> DirectoryStore::managerCandidates() const
{
    QList<Profile> candidates = m_orgMembers + m_projectManagerProfiles + m_externalMembers;
    if (m_currentUserProfile)
        candidates.append(*m_currentUserProfile);
    return candidates;
}

// Returns true when the member list is current, either already cached or freshly fetched. Returns
// false for an empty name, a failed fetch, a destroyed store or a generation that moved on. An
// organisation whose list came back empty is never treated as cached, so it is fetched again on
// every call.
QCoro::Task<bool> DirectoryStore::loadOrganizationMembers(QString organizationName, bool force)
{
    if (organizationName.isEmpty())
        co_return false;
    // The store may be destroyed, or reset or invalidated, while the fetch is awaited. The guard
    // and the generation captured here let the result be dropped instead of being written to stale
    // state.
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    if (!force && m_loadedOrgName == organizationName && !m_orgMembers.isEmpty())
        co_return true;
    try {
        QList<Profile> rows = co_await m_profilesRepo->fetchOrganizationMembers(organizationName);
        if (!self || !isCurrent(generation))
            co_return false;
        publish(m_orgMembers, rows, &DirectoryStore::orgMembersChanged);
        m_loadedOrgName = organizationName;
        // The list is published even when authorization is invalidated. mergeProfiles then skips
        // filling the shared profile map.
        mergeProfiles(rows);
        co_return true;
    } catch (...) {
        // Failures are only logged. The cached list and the loaded name stay as they were.
        logListFailure(u"org members fetch failed: %{public}s", std::current_exception());
    }
    co_return false;
}

// Unlike the member load, an empty name is not refused here. The cache check compares it like any
// other name, and failures are only logged with nothing returned.
QCoro::Task<> DirectoryStore::loadExternalMembers(QString organizationName, bool force)
{
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    if (!force && m_loadedExternalOrgName == organizationName && !m_externalMembers.isEmpty())
        co_return;
    try {
        // The web application answers for the caller's own organisation; the name only marks the list.
        QList<Profile> profiles = co_await m_externalAPI.fetchExternalProfiles();
        if (!self || !isCurrent(generation))
            co_return;
        publish(m_externalMembers, profiles, &DirectoryStore::externalMembersChanged);
        m_loadedExternalOrgName = organizationName;
        mergeProfiles(profiles);
    } catch (...) {
        logListFailure(u"external members fetch failed: %{public}s", std::current_exception());
    }
}

// The cache key is the set of team-project organisations. With none, the manager list is cleared
// and true is returned without a fetch. A cached empty result is never reused.
QCoro::Task<bool> DirectoryStore::loadProjectManagerProfiles(QList<Project> projects, bool force)
{
    const QSet<QString> organizations = teamProjectOrganizations(projects);
    if (organizations.isEmpty()) {
        publish(m_projectManagerProfiles, QList<Profile>{}, &DirectoryStore::projectManagerProfilesChanged);
        m_loadedProjectManagerOrganizations.clear();
        co_return true;
    }
    if (!force && organizations == m_loadedProjectManagerOrganizations && !m_projectManagerProfiles.isEmpty())
        co_return true;
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    QList<QString> names(organizations.begin(), organizations.end());
    // Sorting gives the request a stable order no matter how the set iterates; for example,
    // {"B","A"} is sent as ["A","B"].
    std::sort(names.begin(), names.end());
    try {
        QList<Profile> rows = co_await m_profilesRepo->fetchProjectManagers(names);
        if (!self || !isCurrent(generation))
            co_return false;
        publish(m_projectManagerProfiles, rows, &DirectoryStore::projectManagerProfilesChanged);
        // The set, not the sorted list, is kept so the next call's set compares directly.
        m_loadedProjectManagerOrganizations = organizations;
        mergeProfiles(rows);
        co_return true;
    } catch (...) {
        logListFailure(u"project manager profiles fetch failed: %{public}s", std::current_exception());
    }
    co_return false;
}

QCoro::Task<> DirectoryStore::loadOrganizationDirectory(std::optional<QString> organizationName)
{
    if (!organizationName || organizationName->isEmpty())
        co_return;
    // Both start at once and are both awaited.
    QCoro::Task<bool> members = loadOrganizationMembers(*organizationName, false);
    QCoro::Task<> externals = loadExternalMembers(*organizationName, false);
    co_await members;
    co_await externals;
}

// Forces a reload keyed on the signed-in user's organisation. It does nothing when there is no
// current user or the user has no organisation.
QCoro::Task<> DirectoryStore::refreshExternalMembers()
{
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

    // A missing organisation becomes an empty string, so the member load returns false at once and
    // bothLoaded ends up false.
    QCoro::Task<bool> members = loadOrganizationMembers(organizationName.value_or(QString()), true);
    QCoro::Task<bool> managers = loadProjectManagerProfiles(projects, true);
    const bool membersLoaded = co_await members;
    const bool managersLoaded = co_await managers;
    if (!self || !isCurrent(generation))
        co_return;
    const bool bothLoaded = membersLoaded && managersLoaded;

    const QSet<QUuid> memberIds = teamProjectMemberIds(projects);
    // Former managers who are still on a team project. For example, managers {A,B} and members
    // {B,C} give {B}. Only these people are fetched again.
    const QSet<QUuid> recheck = QSet<QUuid>(memberIds).intersect(managerIds);
    // With nobody to recheck, the merge still runs, with an empty fetched list, so the refreshed
    // candidates reach the profile map.
    if (recheck.isEmpty()) {
        setProfilesById(mergeProjectManagerProfiles(m_profilesById, managerIds, memberIds, QList<Profile>{},
                                                    managerCandidates(), bothLoaded));
        co_return;
    }

    QList<QUuid> ids(recheck.begin(), recheck.end());
    // UuidText::compare fixes the request order. Set iteration order is not stable.
    std::sort(ids.begin(), ids.end(), [](const QUuid &a, const QUuid &b) { return UuidText::compare(a, b) < 0; });
    // The value stays nullopt when the fetch fails, so the merge can tell a failure apart from an
    // empty answer.
    std::optional<QList<Profile>> fetched;
    try {
        fetched = co_await m_profilesRepo->fetchProfiles(ids);
    } catch (...) {
        logListFailure(u"former project manager refresh failed: %{public}s", std::current_exception());
    }
    // This check runs after success and failure alike, because the store may have gone or been
    // reset during the fetch.
    if (!self || !isCurrent(generation))
        co_return;
    setProfilesById(
        mergeProjectManagerProfiles(m_profilesById, managerIds, memberIds, fetched, managerCandidates(), bothLoaded));
}
