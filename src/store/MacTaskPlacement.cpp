/*
 * Places a task into the workspace state's lists by its project and status, using the now, day
 * clock offset and calendar fixed at construction. An upsert first drops the ranks and working
 * marks of users no longer assigned. It then routes the task to the personal or the team lists,
 * and each list keeps, inserts or removes the task through place. A project that is neither
 * personal nor visible is reported as not shown or unknown. Static helpers remove tasks by id, by
 * project, or from the lists of the project a task moved out of.
 */
#include "store/MacTaskPlacement.h"

#include "models/ThisWeekTaskBucket.h"

#include <cmath>

MacTaskPlacement::MacTaskPlacement(Timestamp now, double dayClockOffsetSeconds, const CalendarContext &calendar)
    : m_now(now), m_dayClockOffsetSeconds(dayClockOffsetSeconds), m_calendar(calendar)
{
}

MacTaskPlacement::Outcome MacTaskPlacement::upsert(MacWorkspaceState &state, const TaskItem &task) const
{
    dropLostPipelineRows(state, task);
    // Personal is checked first, so a project in both sets is treated as personal.
    if (state.personalProjectIds.contains(task.projectId)) {
        placePersonalTask(state, task);
        return Outcome::placed;
    }
    if (state.visibleProjectIds.contains(task.projectId)) {
        placeTeamTask(state, task);
        return Outcome::placed;
    }
    // For these two outcomes, nothing changes beyond the dropped pipeline rows.
    return state.knownProjectIds.contains(task.projectId) ? Outcome::notShown : Outcome::unknownProject;
}

void MacTaskPlacement::placeRestoredProject(MacWorkspaceState &state, const QUuid &projectId,
                                            const QList<TaskItem> &tasks) const
{
    // The project's personal tasks are replaced wholesale: its open tasks are placed again in
    // order, tasks of other projects in the input are skipped, and the project's fetched completed
    // list is dropped.
    const auto ofProject = [&](const TaskItem &task) { return task.projectId == projectId; };
    state.personalActiveTasks.removeIf(ofProject);
    state.personalFocusTasks.removeIf(ofProject);
    state.completedByProject.remove(projectId);
    for (const TaskItem &task : tasks) {
        if (task.projectId != projectId || !task.isOpen())
            continue;
        place(state.personalActiveTasks, task, true);
        place(state.personalFocusTasks, task, isFocusTask(task));
    }
}

void MacTaskPlacement::remove(MacWorkspaceState &state, const QSet<QUuid> &ids)
{
    state.activeTasks.removeKeys(ids);
    state.focusTasks.removeKeys(ids);
    if (state.recentlyCompletedTasks)
        state.recentlyCompletedTasks->removeKeys(ids);
    state.personalActiveTasks.removeKeys(ids);
    state.personalFocusTasks.removeKeys(ids);
    for (auto it = state.completedByProject.begin(); it != state.completedByProject.end(); ++it)
        it->removeKeys(ids);
    // Ranks and working marks go too, since they are keyed by task id.
    state.ranks.removeKeys(ids);
    state.pipelineWorking.removeKeys(ids);
}

void MacTaskPlacement::removeProjectTasks(MacWorkspaceState &state, const QUuid &projectId)
{
    // Unlike remove, this leaves ranks, working marks and the project's fetched completed list
    // untouched.
    const auto ofProject = [&](const TaskItem &task) { return task.projectId == projectId; };
    state.activeTasks.removeIf(ofProject);
    state.focusTasks.removeIf(ofProject);
    if (state.recentlyCompletedTasks)
        state.recentlyCompletedTasks->removeIf(ofProject);
    state.personalActiveTasks.removeIf(ofProject);
    state.personalFocusTasks.removeIf(ofProject);
}

void MacTaskPlacement::leaveEarlierProject(MacWorkspaceState &state, const TaskItem &task,
                                           const QUuid &earlierProjectId)
{
    // The earlier project's fetched completed list always loses the task. Beyond that, only the
    // lists that differ between the personal and team kinds are cleared, so a move between two
    // team projects or two personal ones leaves the shared lists to the next placement.
    const QSet<QUuid> ids{task.id};
    if (auto earlier = state.completedByProject.find(earlierProjectId); earlier != state.completedByProject.end())
        earlier->removeKeys(ids);
    const bool wasPersonal = state.personalProjectIds.contains(earlierProjectId);
    const bool isPersonal = state.personalProjectIds.contains(task.projectId);
    if (wasPersonal && !isPersonal) {
        state.personalActiveTasks.removeKeys(ids);
        state.personalFocusTasks.removeKeys(ids);
    } else if (!wasPersonal && isPersonal) {
        state.activeTasks.removeKeys(ids);
        state.focusTasks.removeKeys(ids);
        if (state.recentlyCompletedTasks)
            state.recentlyCompletedTasks->removeKeys(ids);
    }
}

bool MacTaskPlacement::isFocusTask(const TaskItem &task) const
{
    // A task whose focusUntil equals now is no longer in focus.
    return task.focusUntil && *task.focusUntil > m_now;
}

// This week as the day clock sees it: its offset shifts now when the clock was moved.
bool MacTaskPlacement::wasCompletedThisWeek(const TaskItem &task) const
{
    if (task.isOpen())
        return false;
    const auto offsetMicros = qint64(std::llround(m_dayClockOffsetSeconds * Timestamp::microsPerSecond));
    const auto bucket = ThisWeekTaskBucket::bucket(task.dueDate, task.isCompleted, task.completedAt,
                                                   m_now.addMicros(offsetMicros), m_calendar);
    return bucket && *bucket == ThisWeekTaskBucket::completedThisWeek;
}

// Whoever lost the assignment loses the task's pipeline place and working mark.
void MacTaskPlacement::dropLostPipelineRows(MacWorkspaceState &state, const TaskItem &task)
{
    const QList<QUuid> assignees = task.assigneeIds.value_or(QList<QUuid>());
    // Ranks go first, and working marks then follow the ranks that remain, so a mark survives only
    // if its user still ranks the task. For example, assignees {A}, ranks for A and B, and a mark
    // for B leave A's rank and no mark.
    state.ranks.removeKeyWhere(task.id, [&](const TaskPipelineRank &rank) { return !assignees.contains(rank.userId); });
    QSet<QUuid> rankedUsers;
    state.ranks.forEachWithKey(task.id, [&](const TaskPipelineRank &rank) { rankedUsers.insert(rank.userId); });
    state.pipelineWorking.removeKeyWhere(
        task.id, [&](const TaskPipelineWorking &mark) { return !rankedUsers.contains(mark.userId); });
}

void MacTaskPlacement::placeTeamTask(MacWorkspaceState &state, const TaskItem &task) const
{
    // Each list keeps or drops the task on its own test, so one upsert can move a task from active
    // to recently completed.
    place(state.activeTasks, task, task.isOpen());
    place(state.focusTasks, task, isFocusTask(task));
    if (state.recentlyCompletedTasks)
        place(*state.recentlyCompletedTasks, task, wasCompletedThisWeek(task));
    placeInFetchedCompleted(state, task);
    // A closed team task loses every working mark, not just those of unassigned users.
    if (!task.isOpen())
        state.pipelineWorking.removeKeys({task.id});
}

void MacTaskPlacement::placePersonalTask(MacWorkspaceState &state, const TaskItem &task) const
{
    // Unlike team tasks, personal tasks have no recently completed list and keep their working
    // marks when closed.
    place(state.personalActiveTasks, task, task.isOpen());
    // A completed focus task stays: the focus order puts it after the open ones.
    place(state.personalFocusTasks, task, isFocusTask(task));
    placeInFetchedCompleted(state, task);
}

// A held copy is replaced where it stands (the list is not re-sorted) or leaves when the task
// no longer belongs; a new task goes before the first held task that does not come before it.
void MacTaskPlacement::place(StoreList<TaskItem> &list, const TaskItem &task, bool belongs)
{
    if (!belongs) {
        list.removeKeyWhere(task.id, [](const TaskItem &) { return true; });
        return;
    }
    // A replace that finds no held copy means the task is new to the list.
    if (!list.replaceKey(task))
        list.insertOrdered(task);
}

void MacTaskPlacement::placeInFetchedCompleted(MacWorkspaceState &state, const TaskItem &task)
{
    const auto fetched = state.completedByProject.find(task.projectId);
    // Completed tasks are added only to a project whose completed list was already fetched.
    if (fetched == state.completedByProject.end())
        return;
    // A list filled without its order would only ever append; give it the open-task order.
    if (!fetched->order())
        *fetched = StoreList<TaskItem>::fromList(fetched->toList(), &TaskListOrder::openTask);
    place(*fetched, task, !task.isOpen());
}
