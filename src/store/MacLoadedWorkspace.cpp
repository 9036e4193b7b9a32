/*
 * Writes a finished workspace load into the shared state. Lists come first: projects, the project
 * sets, the team and personal task lists filtered to their projects, and the pipeline rows of held
 * tasks. Organisation settings follow. A prune then drops data detached from known projects and
 * held tasks, and organisation-wide calendar events of other organisations are removed.
 */
#include "store/MacLoadedWorkspace.h"

#include "store/MacWorkspaceScope.h"
#include "store/MacWorkspaceState.h"

namespace {

// Keeps the tasks whose project is in the given set, in their loaded order.
QList<TaskItem> inProjects(const QList<TaskItem> &tasks, const QSet<QUuid> &projectIds)
{
    QList<TaskItem> kept;
    for (const TaskItem &task : tasks) {
        if (projectIds.contains(task.projectId))
            kept.append(task);
    }
    return kept;
}

template <typename Id>
QSet<Id> setOf(const QList<Id> &ids)
{
    return QSet<Id>(ids.cbegin(), ids.cend());
}

} // namespace

void MacLoadedWorkspace::writeInto(MacWorkspaceState &state) const
{
    writeLists(state);
    writeOrganization(state);
    // The prune reads the knownProjectIds that writeLists just replaced, so it must run after
    // writeLists. heldTaskIds is computed again here over that same state.
    MacWorkspaceScope::pruneDetachedData(state, state.knownProjectIds, heldTaskIds(state));
    // An event without a project belongs to an organisation: it stays only with the store's own.
    state.calendarItems.removeIf(
        [&](const CalendarItem &item) { return !item.projectId && item.organizationName != state.orgName; });
}

QSet<QUuid> MacLoadedWorkspace::projectsLostFrom(const MacWorkspaceState &state) const
{
    // Example: known projects {A, B, C} and a load with {A, C} give {B}. Call this before
    // writeInto, which replaces knownProjectIds with the load's projects and would leave nothing
    // lost.
    QSet<QUuid> lost = state.knownProjectIds;
    for (const Project &project : projects)
        lost.remove(project.id);
    return lost;
}

void MacLoadedWorkspace::writeLists(MacWorkspaceState &state) const
{
    state.projects = projects;
    QSet<QUuid> known;
    for (const Project &project : projects)
        known.insert(project.id);
    state.knownProjectIds = known;
    // Team and personal lists are filtered by their own sets, so a task whose project is in
    // neither set shows in no list, yet it still counts as held when its project is known.
    state.visibleProjectIds = setOf(teamProjectIds);
    state.personalProjectIds = setOf(personalProjectIds);

    state.activeTasks =
        StoreList<TaskItem>::fromList(inProjects(openTasks, state.visibleProjectIds), &TaskListOrder::openTask);
    state.focusTasks =
        StoreList<TaskItem>::fromList(inProjects(focusTasks, state.visibleProjectIds), &TaskListOrder::focus);
    state.recentlyCompletedTasks = StoreList<TaskItem>::fromList(inProjects(completedThisWeek, state.visibleProjectIds),
                                                                 &TaskListOrder::completion);
    state.personalActiveTasks =
        StoreList<TaskItem>::fromList(inProjects(openTasks, state.personalProjectIds), &TaskListOrder::openTask);
    state.personalFocusTasks =
        StoreList<TaskItem>::fromList(inProjects(focusTasks, state.personalProjectIds), &TaskListOrder::focus);
    state.personalTasksReady = true;

    // Held ids must be gathered after knownProjectIds is replaced above. Rank rows are cut to held
    // tasks, and working rows are cut by both the held tasks and the row keys of the kept ranks.
    const QSet<QUuid> held = heldTaskIds(state);
    state.ranks = MacWorkspaceScope::heldRanks(StoreList<TaskPipelineRank>::fromList(ranks), held);
    const QList<QString> rankKeys = MacWorkspaceScope::pipelineRowKeys(state.ranks);
    state.pipelineWorking =
        MacWorkspaceScope::heldWorkingRows(StoreList<TaskPipelineWorking>::fromList(working), held, setOf(rankKeys));
    state.pipelineWorkingReady = true;
}

void MacLoadedWorkspace::writeOrganization(MacWorkspaceState &state) const
{
    state.orgName = profile.organizationName;
    // Without an organisation record, check-ins are off and the note, smart-filter visibility and
    // owner are cleared, so nothing carries over from an earlier organisation.
    state.checkInsEnabled = organization ? organization->checkInsEnabled : false;
    state.checkInsPageNote = organization ? organization->checkInsPageNote : std::nullopt;
    state.smartFilterVisibility = organization && organization->smartFilterVisibility
        ? *organization->smartFilterVisibility
        : QMap<QString, bool>();
    state.organizationOwnerId = organization ? organization->createdBy : std::nullopt;
}

QSet<QUuid> MacLoadedWorkspace::heldTaskIds(const MacWorkspaceState &state) const
{
    QSet<QUuid> held;
    const auto gather = [&](const QList<TaskItem> &tasks) {
        for (const TaskItem &task : tasks) {
            if (state.knownProjectIds.contains(task.projectId))
                held.insert(task.id);
        }
    };
    gather(openTasks);
    gather(focusTasks);
    gather(completedThisWeek);
    // completedByProject is read from the state as it stands, not from this load, and only its
    // known projects contribute.
    for (auto it = state.completedByProject.cbegin(); it != state.completedByProject.cend(); ++it) {
        if (state.knownProjectIds.contains(it.key()))
            gather(it->toList());
    }
    return held;
}
