#pragma once

#include "models/Project.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// Whether the signed-in user may add, change and delete the trackers of `project`: never on an
// archived project; on a personal one only its owner (its first member); on a team project its
// members, and members of the project's organisation (names compared exactly, trimmed).
bool canManageCycleTrackers(const Project &project, const QUuid &userId, const std::optional<QString> &viewerOrgName);

// A personal project: flagged so, or named with the reserved prefix.
bool isPersonalTrackerProject(const Project &project);
