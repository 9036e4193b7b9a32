/*
 * Answers which tasks the workspace holds and sorts projects into known, visible and personal id
 * sets. A task counts as held only when its project is in knownProjectIds, so classifyProject must
 * have run for a project before its tasks count. heldTasks, heldTaskIds and holdsTask walk the
 * same lists in the same order.
 */
#include "store/MacWorkspaceState.h"

#include "services/domain/MembershipRules.h"

#include <algorithm>

namespace {

// Calls `visit` with each task of a known project, in the order heldTasks() lists them.
template <typename Visit>
void forEachHeldTask(const MacWorkspaceState &state, Visit visit)
{
    const auto gather = [&](const StoreList<TaskItem> &list) {
        for (const TaskItem &task : list) {
            if (state.knownProjectIds.contains(task.projectId))
                visit(task);
        }
    };
    gather(state.activeTasks);
    gather(state.focusTasks);
    // An absent this-week list is skipped, not treated as empty.
    if (state.recentlyCompletedTasks)
        gather(*state.recentlyCompletedTasks);
    gather(state.personalActiveTasks);
    gather(state.personalFocusTasks);
    for (const StoreList<TaskItem> &completed : state.completedByProject)
        gather(completed);
}

} // namespace

QList<TaskItem> MacWorkspaceState::heldTasks() const
{
    QList<TaskItem> held;
    forEachHeldTask(*this, [&held](const TaskItem &task) { held.append(task); });
    return held;
}

// Gathered without copying the tasks: a start from the disk cache asks for them with thousands
// of tasks in place.
QSet<QUuid> MacWorkspaceState::heldTaskIds() const
{
    QSet<QUuid> ids;
    // Only the four main lists are sized for; an id found in several lists is stored once.
    ids.reserve(activeTasks.size() + focusTasks.size() + personalActiveTasks.size() + personalFocusTasks.size());
    forEachHeldTask(*this, [&ids](const TaskItem &task) { ids.insert(task.id); });
    return ids;
}

bool MacWorkspaceState::holdsTask(const QUuid &taskId) const
{
    const auto heldIn = [&](const StoreList<TaskItem> &list) {
        // Found by id; a task present in the list but under an unknown project makes this list
        // answer false, and the search moves on to the next one.
        const TaskItem *task = list.findKey(taskId);
        return task && knownProjectIds.contains(task->projectId);
    };
    if (heldIn(activeTasks) || heldIn(focusTasks) || (recentlyCompletedTasks && heldIn(*recentlyCompletedTasks))
        || heldIn(personalActiveTasks) || heldIn(personalFocusTasks))
        return true;
    return std::any_of(completedByProject.cbegin(), completedByProject.cend(), heldIn);
}

void MacWorkspaceState::classifyProject(const Project &project, const QUuid &owner)
{
    // Nothing here removes a project from the known set, so once classified a project stays known
    // even when it leaves the other two sets.
    knownProjectIds.insert(project.id);
    // Every call rewrites visibility, so a project that is archived or stops being a team project
    // leaves the visible set on reclassification.
    if (!project.isArchived.value_or(false) && isTeamProject(project))
        visibleProjectIds.insert(project.id);
    else
        visibleProjectIds.remove(project.id);
    // Archived ones included: the owner's bucket stays the owner's.
    if (isPersonalProject(project) && project.memberIds && !project.memberIds->isEmpty()
        && project.memberIds->first() == owner)
        personalProjectIds.insert(project.id);
    else
        personalProjectIds.remove(project.id);
}
