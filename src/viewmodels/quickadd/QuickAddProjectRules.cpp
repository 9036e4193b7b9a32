/*
 * Chooses the projects a quick-add draft may target, computes the position that puts a new task
 * above a project's known tasks, and decides whether the viewer may place tasks in lanes.
 * pickerProjects takes the first outcome that applies: a fixed personal project, then team
 * projects sorted by the viewer's order, narrowed by quickAddIsLaneProject only when a lane user
 * is set. topPosition reads a store snapshot and returns 0 when the snapshot is not ready or holds
 * no usable position.
 */
#include "viewmodels/quickadd/QuickAddProjectRules.h"

#include "services/domain/MembershipRules.h"
#include "services/domain/ViewerProjectOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A lane project needs a non-blank user organization and a non-blank project organization. The two
// must be exactly equal, compared untrimmed. The project must also be a team project that is not
// archived, and a missing archived flag counts as not archived.
bool quickAddIsLaneProject(const Project &project, const std::optional<QString> &orgName)
{
    if (!orgName || orgName->trimmed().isEmpty())
        return false;
    const bool blank = !project.organizationName || project.organizationName->trimmed().isEmpty();
    return !blank && !project.isArchived.value_or(false) && isTeamProject(project)
        && *project.organizationName == *orgName;
}

} // namespace

QList<Project> QuickAddProjectRules::pickerProjects(const QList<Project> &projects,
                                                    const std::optional<QString> &orgName,
                                                    const std::optional<QUuid> &userId,
                                                    const std::optional<QUuid> &personalProjectId,
                                                    const std::optional<QUuid> &laneUserId)
{
    // The personal branch runs only when both ids are present; with either missing, the team list
    // is built instead. The project must match the id, be personal and unarchived, and have the
    // user as its first member.
    if (personalProjectId && userId) {
        QList<Project> own;
        for (const Project &project : projects) {
            if (project.id == *personalProjectId && !project.isArchived.value_or(false) && isPersonalProject(project)
                && project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == *userId)
                own.append(project);
        }
        return own;
    }
    QList<Project> team;
    for (const Project &project : projects) {
        if (!project.isArchived.value_or(false) && isTeamProject(project))
            team.append(project);
    }
    // Sorting comes before the lane filter, so lanes keep the viewer's order.
    team = sortedByViewerProjectOrder(std::move(team), orgName);
    if (!laneUserId)
        return team;
    QList<Project> lanes;
    for (const Project &project : std::as_const(team)) {
        if (quickAddIsLaneProject(project, orgName))
            lanes.append(project);
    }
    return lanes;
}

int QuickAddProjectRules::topPosition(const TaskStoreSnapshot &snapshot, const QUuid &projectId)
{
    if (!snapshot.isReady)
        return 0;
    // Active tasks, personal active tasks and the project's completed tasks all count. Positions
    // 3.7 and -2.4 truncate to 3 and -2, so the smallest is -2 and the top is -3.
    std::optional<double> smallest;
    const auto consider = [&](const TaskItem &task) {
        if (task.projectId != projectId || !task.position || !std::isfinite(*task.position))
            return;
        const double whole = std::trunc(*task.position);
        smallest = smallest ? std::min(*smallest, whole) : whole;
    };
    for (const TaskItem &task : snapshot.activeTasks)
        consider(task);
    for (const TaskItem &task : snapshot.personalActiveTasks)
        consider(task);
    const auto completed = snapshot.completedTasksByProject.constFind(projectId);
    if (completed != snapshot.completedTasksByProject.cend()) {
        for (const TaskItem &task : *completed)
            consider(task);
    }
    if (!smallest)
        return 0;
    // The row's position is a 32-bit whole number: a smaller store position pins the new task to
    // the lowest one instead of wrapping around.
    const double top =
        std::clamp(*smallest - 1.0, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    // The value was clamped first, so this cast stays within range.
    return int(top);
}

bool QuickAddProjectRules::mayFillLanes(const std::optional<Profile> &viewer)
{
    // A missing viewer never fills lanes. Both the manager role and the active status are
    // required.
    return viewer && viewer->role == Profile::Role::pm && viewer->status == Profile::Status::active;
}
