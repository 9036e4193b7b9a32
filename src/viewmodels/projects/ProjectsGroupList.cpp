/*
 * Linear scans over the sidebar's groups in list order. Lookups return the first match. Both edits
 * work on a copy and return the new list, so the caller's list is untouched.
 */
#include "viewmodels/projects/ProjectsGroupList.h"

namespace ProjectsGroupList {

std::optional<Project> projectWithId(const QList<ProjectsGroup> &groups, const QUuid &projectId)
{
    for (const ProjectsGroup &group : groups) {
        for (const Project &project : group.projects) {
            if (project.id == projectId)
                return project;
        }
    }
    return std::nullopt;
}

QList<QUuid> projectIds(const QList<ProjectsGroup> &groups)
{
    QList<QUuid> ids;
    for (const ProjectsGroup &group : groups) {
        for (const Project &project : group.projects)
            ids.append(project.id);
    }
    return ids;
}

std::optional<QString> groupIdListing(const QList<ProjectsGroup> &groups, const QUuid &projectId)
{
    for (const ProjectsGroup &group : groups) {
        if (group.containsProject(projectId))
            return group.id;
    }
    return std::nullopt;
}

// Returns zero both for an unknown group id and for a group that lists nothing.
int projectCountOf(const QList<ProjectsGroup> &groups, const QString &groupId)
{
    for (const ProjectsGroup &group : groups) {
        if (group.id == groupId)
            return static_cast<int>(group.projects.size());
    }
    return 0;
}

QList<ProjectsGroup> withProjectReplaced(QList<ProjectsGroup> groups, const Project &project)
{
    // Every listed copy is replaced, in every group, not only the first copy.
    for (ProjectsGroup &group : groups) {
        for (Project &listed : group.projects) {
            if (listed.id == project.id)
                listed = project;
        }
    }
    return groups;
}

QList<ProjectsGroup> withoutProject(const QList<ProjectsGroup> &groups, const QUuid &projectId, bool keepsEmptyLocal)
{
    QList<ProjectsGroup> kept;
    // group is a copy, so removeIf does not touch the input.
    for (ProjectsGroup group : groups) {
        group.projects.removeIf([&projectId](const Project &project) { return project.id == projectId; });
        // An external group left empty is always dropped. A local one survives only with
        // keepsEmptyLocal. For example, removing a local section's sole project keeps the section
        // when the flag is true.
        if (!group.projects.isEmpty() || (!group.isExternal && keepsEmptyLocal))
            kept.append(std::move(group));
    }
    return kept;
}

} // namespace ProjectsGroupList
