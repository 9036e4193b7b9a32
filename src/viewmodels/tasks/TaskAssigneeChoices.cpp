/*
 * Works out whom a task page may offer as assignees. For one task it defers to the directory when
 * the project is known; otherwise it keeps the current assignees the directory has profiles for.
 * For several tasks it gathers each project's candidates, intersects them by profile id, keeps the
 * first project's profiles in that list's order and sorts them.
 */
#include "viewmodels/tasks/TaskAssigneeChoices.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>

#include <algorithm>

QList<Profile> TaskAssigneeChoices::forTask(const TaskItem &task, const std::optional<Project> &project,
                                            const DirectoryStore &directory)
{
    if (project)
        return directory.assignableProfiles(*project);
    QList<Profile> known;
    const QHash<QUuid, Profile> &profiles = directory.profilesById();
    // A task with no assignee list yields an empty result, and ids the directory has no profile
    // for are skipped.
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        if (const auto found = profiles.constFind(id); found != profiles.cend())
            known.append(*found);
    }
    return known;
}

QList<Profile> TaskAssigneeChoices::commonTo(const QList<Project> &projects, const DirectoryStore &directory)
{
    QList<QList<Profile>> candidateLists;
    for (const Project &project : projects) {
        QList<Profile> candidates;
        // A non-team project keeps an empty candidate list, which empties the intersection below.
        if (isTeamProject(project)) {
            candidates = directory.projectMembers(project);
            // A viewer who manages the project also gets the organisation's members, which the
            // directory adds to the member list.
            if (currentUserManagesProject(project, directory.currentUserProfile()))
                candidates = directory.addingOrganizationMembers(project, candidates);
        }
        candidateLists.append(candidates);
    }
    if (candidateLists.isEmpty())
        return {};
    QSet<QUuid> common;
    for (const Profile &profile : candidateLists.first())
        common.insert(profile.id);
    for (const QList<Profile> &candidates : candidateLists) {
        QSet<QUuid> ids;
        for (const Profile &profile : candidates)
            ids.insert(profile.id);
        common &= ids;
    }
    QList<Profile> result;
    for (const Profile &profile : candidateLists.first()) {
        if (common.contains(profile.id))
            result.append(profile);
    }
    const QString ownOrganization = directory.currentUserProfile()
        ? directory.currentUserProfile()->organizationName.value_or(QString())
        : QString();
    // The label compared is the name, else the email, else empty, and the comparison ignores case.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto label = [](const Profile &profile) { return profile.name.value_or(profile.email.value_or(QString())); };
    // The sort is stable, so profiles equal in organisation rank and label keep the first list's
    // order.
    std::stable_sort(result.begin(), result.end(), [&](const Profile &a, const Profile &b) {
        const bool ownA = a.organizationName.value_or(QString()) == ownOrganization;
        const bool ownB = b.organizationName.value_or(QString()) == ownOrganization;
        if (ownA != ownB)
            return ownA;
        return collator.compare(label(a), label(b)) < 0;
    });
    return result;
}
