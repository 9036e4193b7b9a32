/*
 * Answers the project membership and manager questions from the given profiles and projects alone,
 * and keeps no state of its own. Private predicates (active pm, same organisation, sort key) feed
 * the public rules, and projectMemberProfiles and knownManagerIds build on profileManagesProject.
 * Profile order uses a case-insensitive collator per thread, with the upper-case id breaking ties.
 */
#include "services/domain/MembershipRules.h"

#include "services/domain/TextTrimming.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QCollator>

#include <algorithm>

namespace {

const QString personalPrefix = QStringLiteral("__personal__");

// Unlike isActiveManager, this ignores the organisation name; callers add that check themselves.
bool isActivePm(const Profile &profile)
{
    return profile.role == Profile::Role::pm && profile.status == Profile::Status::active;
}

// Same organisation: the project's name is present and equal to the profile's, which is not blank.
bool sameOrganization(const Project &project, const Profile &profile)
{
    // Both names must be present, so two absent names never count as the same organisation.
    return project.organizationName && !isBlank(profile.organizationName)
        && *project.organizationName == *profile.organizationName;
}

QString profileSortKey(const Profile &profile)
{
    if (profile.name)
        return *profile.name;
    return profile.email.value_or(QString());
}

} // namespace

bool isPersonalProject(const Project &project)
{
    return project.isPersonal.value_or(false) || project.name.startsWith(personalPrefix);
}

bool isTeamProject(const Project &project)
{
    return !isPersonalProject(project);
}

bool isActiveManager(const std::optional<Profile> &profile)
{
    return profile && profile->status == Profile::Status::active && profile->role == Profile::Role::pm
        && !isBlank(profile->organizationName);
}

bool profileManagesProject(const Profile &profile, const Project &project)
{
    // A project with no organisation name, or a blank one, is managed by nobody.
    return isTeamProject(project) && isActivePm(profile) && !isBlank(project.organizationName)
        && !isBlank(profile.organizationName) && sameOrganization(project, profile);
}

bool currentUserManagesProject(const Project &project, const std::optional<Profile> &currentUserProfile)
{
    return isActiveManager(currentUserProfile) && isTeamProject(project)
        && sameOrganization(project, *currentUserProfile);
}

bool profileOrderLess(const Profile &lhs, const Profile &rhs)
{
    // One collator per thread, built on first use.
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(profileSortKey(lhs), profileSortKey(rhs));
    if (order != 0)
        return order < 0;
    // Comparing ids as upper-case text gives a total order when the keys tie, for example two
    // profiles with neither a name nor an e-mail.
    return UuidText::upper(lhs.id) < UuidText::upper(rhs.id);
}

QList<Profile> projectMemberProfiles(const Project &project, const QHash<QUuid, Profile> &profilesById,
                                     const QList<Profile> &candidates)
{
    QList<Profile> members;
    QSet<QUuid> listed;
    // Duplicate ids are skipped. An id with no profile is still marked as listed, so it gives no
    // row here and never comes back among the managers.
    for (const QUuid &memberId : project.memberIds.value_or(QList<QUuid>())) {
        if (listed.contains(memberId))
            continue;
        listed.insert(memberId);
        if (const auto found = profilesById.constFind(memberId); found != profilesById.cend())
            members.append(*found);
    }

    // Later candidates with the same id win.
    QHash<QUuid, Profile> candidatesById;
    for (const Profile &candidate : candidates)
        candidatesById.insert(candidate.id, candidate);

    QList<Profile> managers;
    // Hash iteration order is arbitrary, hence the sort below.
    for (const Profile &candidate : std::as_const(candidatesById)) {
        if (!listed.contains(candidate.id) && profileManagesProject(candidate, project))
            managers.append(candidate);
    }
    std::sort(managers.begin(), managers.end(), profileOrderLess);
    return members + managers;
}

QSet<QUuid> knownManagerIds(const QList<Profile> &organizationMembers, const QList<Profile> &managerProfiles,
                            const QHash<QUuid, Profile> &profilesById, const QList<Project> &projects)
{
    QSet<QUuid> ids;
    // For these two lists only status and role count, not the organisation.
    for (const QList<Profile> *list : {&organizationMembers, &managerProfiles}) {
        for (const Profile &profile : *list) {
            if (isActivePm(profile))
                ids.insert(profile.id);
        }
    }
    // A project member is added only if it manages that very project, as an active pm of the
    // project's organisation.
    for (const Project &project : projects) {
        for (const QUuid &memberId : project.memberIds.value_or(QList<QUuid>())) {
            const auto found = profilesById.constFind(memberId);
            if (found != profilesById.cend() && profileManagesProject(*found, project))
                ids.insert(memberId);
        }
    }
    return ids;
}

QHash<QUuid, Profile> mergeProjectManagerProfiles(QHash<QUuid, Profile> profilesById,
                                                  const QSet<QUuid> &knownManagerIds,
                                                  const QSet<QUuid> &teamProjectMemberIds,
                                                  const std::optional<QList<Profile>> &fetched,
                                                  const QList<Profile> &stayKnown, bool prune)
{
    // An absent list leaves the map untouched; an empty list still allows pruning below.
    if (!fetched)
        return profilesById;

    // Only known managers who are members of a team project are refreshed; fetched rows for anyone
    // else are ignored.
    const QSet<QUuid> targets = QSet<QUuid>(knownManagerIds).intersect(teamProjectMemberIds);
    QSet<QUuid> kept;
    for (const Profile &profile : *fetched) {
        if (!targets.contains(profile.id))
            continue;
        kept.insert(profile.id);
        profilesById.insert(profile.id, profile);
    }

    if (prune) {
        QSet<QUuid> stayKnownIds;
        for (const Profile &profile : stayKnown)
            stayKnownIds.insert(profile.id);
        // Take targets {A,B} with only A fetched: if stayKnown holds B nothing is removed, and
        // otherwise B leaves the map.
        for (const QUuid &target : targets) {
            if (!kept.contains(target) && !stayKnownIds.contains(target))
                profilesById.remove(target);
        }
    }
    return profilesById;
}
