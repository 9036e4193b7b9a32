#pragma once

#include "viewmodels/projects/ProjectsGroup.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// Reads and edits of the sidebar's list of groups. An edit after one confirmed project change
// leaves the rest of the list as it was grouped: the project's listed copies replaced, or the
// project taken out of every group.
namespace ProjectsGroupList {

// The first listed copy of the project.
std::optional<Project> projectWithId(const QList<ProjectsGroup> &groups, const QUuid &projectId);
// Every listed project's id, in list order.
QList<QUuid> projectIds(const QList<ProjectsGroup> &groups);
// The id of the first group that lists the project.
std::optional<QString> groupIdListing(const QList<ProjectsGroup> &groups, const QUuid &projectId);
// How many projects the group with that id lists (none: zero).
int projectCountOf(const QList<ProjectsGroup> &groups, const QString &groupId);

QList<ProjectsGroup> withProjectReplaced(QList<ProjectsGroup> groups, const Project &project);

// A group left empty goes, unless it is local and `keepsEmptyLocal`.
QList<ProjectsGroup> withoutProject(const QList<ProjectsGroup> &groups, const QUuid &projectId, bool keepsEmptyLocal);

} // namespace ProjectsGroupList
