#include "store/MacWorkspaceState.h"

#include "services/domain/MembershipRules.h"

#include <algorithm>

QList<TaskItem> MacWorkspaceState::heldTasks() const
{
    QList<TaskItem> held;
    const auto gather = [&](const StoreList<TaskItem> &list) {
        for (const TaskItem &task : list) {
            if (knownProjectIds.contains(task.projectId))
                held.append(task);
        }
    };
    gather(activeTasks);
    gather(focusTasks);
    if (recentlyCompletedTasks)
        gather(*recentlyCompletedTasks);
    gather(personalActiveTasks);
    gather(personalFocusTasks);
    for (const StoreList<TaskItem> &completed : completedByProject)
        gather(completed);
    return held;
}

QSet<QUuid> MacWorkspaceState::heldTaskIds() const
{
    QSet<QUuid> ids;
    for (const TaskItem &task : heldTasks())
        ids.insert(task.id);
    return ids;
}

bool MacWorkspaceState::holdsTask(const QUuid &taskId) const
{
    const auto heldIn = [&](const StoreList<TaskItem> &list) {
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
    knownProjectIds.insert(project.id);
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
