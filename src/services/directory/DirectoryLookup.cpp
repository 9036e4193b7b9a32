/*
 * Answers DirectoryLookup's membership questions as pure functions over the referenced lists.
 * Nothing is cached, so each call reflects the store's lists at that moment. projectMembers pools
 * organisation members, manager profiles and the signed-in user for projectMemberProfiles.
 * assignableProfiles builds on that pool and, for a project the user manages, widens it with
 * addingOrganizationMembers. pipelineTargets checks role, status, archive state and organisation
 * before it filters organisation members. Organisation names are compared after trimming in
 * pipelineTargets, but exactly as stored in addingOrganizationMembers.
 */
#include "services/directory/DirectoryLookup.h"

#include "services/domain/MembershipRules.h"
#include "services/domain/TextTrimming.h"

#include <algorithm>

namespace {

// Absent text and blank text both give an empty string, so callers need only one isEmpty test.
QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? fullyTrimmed(*text) : QString();
}

// A profile with no status counts as active here.
bool isActiveOrUnset(const std::optional<Profile::Status> &status)
{
    return !status || *status == Profile::Status::active;
}

} // namespace

std::optional<TaskCompletionActor> DirectoryLookup::completionActor(const TaskCompletionActorCache &cache,
                                                                    const TaskItem &task)
{
    // No completer is revealed until the cache has been authorised for the signed-in user.
    if (!cache.isAuthorized)
        return std::nullopt;
    // A task whose isCompleted is absent counts as not completed, and a completed task with no
    // completer id has no actor.
    if (!task.isCompleted.value_or(false) || !task.completedBy)
        return std::nullopt;
    const auto found = cache.actorsById.constFind(*task.completedBy);
    if (found == cache.actorsById.cend())
        return std::nullopt;
    return *found;
}

QList<Profile> DirectoryLookup::projectMembers(const Project &project) const
{
    // The pool may hold the same person more than once. Choosing who is in the project is left to
    // projectMemberProfiles.
    QList<Profile> candidates = m_lists.orgMembers + m_lists.projectManagerProfiles;
    if (m_lists.currentUserProfile)
        candidates.append(*m_lists.currentUserProfile);
    return projectMemberProfiles(project, m_lists.profilesById, candidates);
}

QList<Profile> DirectoryLookup::assignableProfiles(const Project &project) const
{
    // A personal project offers no one to assign, not even its owner.
    if (isPersonalProject(project))
        return {};
    QList<Profile> members = projectMembers(project);
    // Only a user who manages the project also gets the organisation's active members and the
    // external collaborators.
    if (currentUserManagesProject(project, m_lists.currentUserProfile))
        return addingOrganizationMembers(project, members);
    return members;
}

QList<Profile> DirectoryLookup::pipelineTargets(const Project &project) const
{
    if (!m_lists.currentUserProfile)
        return {};
    const Profile &user = *m_lists.currentUserProfile;
    // Only a project manager whose status is active or unset fills pipelines.
    if (user.role != Profile::Role::pm || !isActiveOrUnset(user.status))
        return {};
    if (project.isArchived.value_or(false) || isPersonalProject(project))
        return {};
    // A manager without an organisation, or with a blank one, has no targets.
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
    // Targets come only from orgMembers: each must have a non-blank name, the manager's trimmed
    // organisation, and an active or unset status. External members and manager profiles are never
    // included.
    for (const Profile &member : m_lists.orgMembers) {
        if (!trimmedOrEmpty(member.name).isEmpty() && trimmedOrEmpty(member.organizationName) == organization
            && isActiveOrUnset(member.status))
            targets.append(member);
    }
    return targets;
}

QList<Profile> DirectoryLookup::addingOrganizationMembers(const Project &project, const QList<Profile> &profiles) const
{
    // The name is used as stored, untrimmed, so members' organisation names must match it exactly.
    const QString organization = project.organizationName.value_or(QString());
    if (organization.isEmpty())
        return profiles;

    QList<Profile> widened = profiles;
    // Maps each id to its position, so put can replace an existing entry in place or append a new
    // one. This relies on the input holding each id once.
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
    // Here the status must be exactly active, so a member with no status is skipped, unlike in
    // pipelineTargets.
    for (const Profile &member : m_lists.orgMembers) {
        if (member.status == Profile::Status::active && member.organizationName == organization)
            put(member);
    }
    // External members are added whatever their organisation or status, and they replace an
    // earlier entry with the same id.
    for (const Profile &member : m_lists.externalMembers)
        put(member);

    const auto inOrganization = [&](const Profile &profile) {
        return profile.organizationName.value_or(QString()) == organization;
    };
    // stable_sort puts people in the project's organisation first, orders each group by
    // profileOrderLess, and keeps ties in their input order. For example, external X outside the
    // organisation and member A inside give [A, X].
    std::stable_sort(widened.begin(), widened.end(), [&](const Profile &lhs, const Profile &rhs) {
        const bool lhsInside = inOrganization(lhs);
        if (lhsInside != inOrganization(rhs))
            return lhsInside;
        return profileOrderLess(lhs, rhs);
    });
    return widened;
}

QList<Profile> DirectoryLookup::managerCandidates() const
{
    // Duplicates across the lists and the signed-in user are kept as they are.
    QList<Profile> candidates = m_lists.orgMembers + m_lists.projectManagerProfiles + m_lists.externalMembers;
    if (m_lists.currentUserProfile)
        candidates.append(*m_lists.currentUserProfile);
    return candidates;
}
