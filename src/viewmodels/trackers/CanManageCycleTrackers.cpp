/*
 * Decides whether a user may manage a project's cycle trackers, checking in turn archive state,
 * personal ownership, team membership and a trimmed organisation-name match.
 */
#include "viewmodels/trackers/CanManageCycleTrackers.h"

bool isPersonalTrackerProject(const Project &project)
{
    return project.isPersonal.value_or(false) || project.name.startsWith(QStringLiteral("__personal__"));
}

bool canManageCycleTrackers(const Project &project, const QUuid &userId, const std::optional<QString> &viewerOrgName)
{
    if (project.isArchived.value_or(false))
        return false;
    if (isPersonalTrackerProject(project))
        return project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == userId;
    if (project.memberIds && project.memberIds->contains(userId))
        return true;
    const QString viewer = viewerOrgName.value_or(QString()).trimmed();
    const QString owner = project.organizationName.value_or(QString()).trimmed();
    // Both names must be non-empty after trimming, so a missing organisation never grants access
    // here.
    return !viewer.isEmpty() && !owner.isEmpty() && viewer == owner;
}
