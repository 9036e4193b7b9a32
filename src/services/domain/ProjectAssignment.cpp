/*
 * Checks run in order and the first decisive one wins, so a member is allowed even in a personal
 * project.
 */
#include "services/domain/ProjectAssignment.h"

#include "services/domain/MembershipRules.h"

bool projectAllowsAssignment(const Project &project, const QUuid &userId,
                             const std::optional<Profile> &currentUserProfile)
{
    if (project.memberIds && project.memberIds->contains(userId))
        return true;
    if (isPersonalProject(project))
        return false;
    // A team project whose organisation name is missing or empty admits only its members.
    if (!project.organizationName || project.organizationName->isEmpty())
        return false;
    if (!currentUserProfile || !currentUserProfile->organizationName)
        return false;
    return *project.organizationName == *currentUserProfile->organizationName;
}
