#pragma once

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QUuid>

#include <optional>

// Whether a person may be made an assignee of a task in the project: any member may; in a team
// project of the signed-in user's own organisation anyone may; otherwise nobody. The caller passes
// the people directory's profile of the signed-in user.
bool projectAllowsAssignment(const Project &project, const QUuid &userId,
                             const std::optional<Profile> &currentUserProfile);
