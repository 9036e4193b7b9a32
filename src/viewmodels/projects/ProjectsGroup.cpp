/*
 * Tells whether any of the group's projects has the id, using a linear scan.
 */
#include "viewmodels/projects/ProjectsGroup.h"

#include <algorithm>

bool ProjectsGroup::containsProject(const QUuid &projectId) const
{
    return std::any_of(projects.begin(), projects.end(),
                       [&projectId](const Project &project) { return project.id == projectId; });
}
