#pragma once

#include "services/domain/ActivityLogWriter.h"
#include "services/domain/ProjectActivityAction.h"

#include "models/Project.h"

#include <QtCore/QUuid>

// Leaves one "project" row in the activity log for a created, renamed or archived team project,
// without waiting for it. Personal projects are never logged.
void logProjectActivity(ActivityLogWriter &writer, const ProjectActivityAction &action, const Project &project,
                        const QUuid &actorId);
