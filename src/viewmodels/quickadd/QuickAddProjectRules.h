#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "store/TaskStoreSnapshot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// Which projects a quick-add draft may go to, where a new task stands in its project, and who may
// place it in pipeline lanes.
struct QuickAddProjectRules {
    // The projects a draft may go to: only the user's own personal bucket when fixed to one;
    // else the team projects in the viewer's order, narrowed to the lane projects when fixed to
    // a lane.
    static QList<Project> pickerProjects(const QList<Project> &projects, const std::optional<QString> &orgName,
                                         const std::optional<QUuid> &userId,
                                         const std::optional<QUuid> &personalProjectId,
                                         const std::optional<QUuid> &laneUserId);
    // One less than the smallest whole position of the project's known tasks, 0 when none; a
    // position that is not finite is skipped, and the result stays within `int`.
    static int topPosition(const TaskStoreSnapshot &snapshot, const QUuid &projectId);
    // Whether the viewer may place tasks in lanes at all: a manager whose status is active.
    static bool mayFillLanes(const std::optional<Profile> &viewer);
};
