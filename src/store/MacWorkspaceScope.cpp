/*
 * Narrows workspace state to a given set of project and task ids. File-local helpers decide per
 * row whether an activity event or a notification falls outside the set. pruneDetachedData and
 * keepFeedsInScope apply them, together with keepEntriesForIds, to the per-project and per-task
 * hashes and lists. Pipeline working marks survive only when their key matches a rank kept in the
 * same pass, so ranks are filtered before marks.
 */
#include "store/MacWorkspaceScope.h"

namespace {

bool isActivityOutside(const ActivityEvent &event, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
{
    // Task and project events are judged by their target id; events about a user always stay.
    switch (event.targetType) {
    case ActivityEvent::TargetType::task:
        return !taskIds.contains(event.targetId);
    case ActivityEvent::TargetType::project:
        return !projectIds.contains(event.targetId);
    case ActivityEvent::TargetType::user:
        return false;
    }
    // Reached only for a value outside the enum's three cases; such an event stays.
    return false;
}

bool isNotificationOutside(const AppNotification &notification, const QSet<QUuid> &projectIds,
                           const QSet<QUuid> &taskIds)
{
    // A notification is outside when any id it names is not held. For example, a held taskId with
    // an unheld projectId drops it, while one naming neither stays.
    return (notification.taskId && !taskIds.contains(*notification.taskId))
        || (notification.projectId && !projectIds.contains(*notification.projectId));
}

QSet<QString> rowKeysOf(const StoreList<TaskPipelineRank> &ranks)
{
    QSet<QString> keys;
    for (const TaskPipelineRank &rank : ranks)
        keys.insert(rank.id());
    return keys;
}

} // namespace

void MacWorkspaceScope::pruneDetachedData(MacWorkspaceState &state, const QSet<QUuid> &projectIds,
                                          const QSet<QUuid> &taskIds)
{
    // Per-project hashes are filtered by project id, per-task hashes by task id.
    state.completedByProject = keepEntriesForIds(state.completedByProject, projectIds);
    state.commentsByProject = keepEntriesForIds(state.commentsByProject, projectIds);
    state.trackerStepsByProject = keepEntriesForIds(state.trackerStepsByProject, projectIds);
    state.latestUpdateByTask = keepEntriesForIds(state.latestUpdateByTask, taskIds);
    state.latestStatusUpdateByTask = keepEntriesForIds(state.latestStatusUpdateByTask, taskIds);
    // Ranks are filtered first because rowKeysOf reads the already narrowed state.ranks. A working
    // mark whose task is held but whose rank was dropped therefore goes too.
    state.ranks = heldRanks(state.ranks, taskIds);
    state.pipelineWorking = heldWorkingRows(state.pipelineWorking, taskIds, rowKeysOf(state.ranks));
    state.taskViews.removeIf([&](const TaskView &view) { return !taskIds.contains(view.taskId); });
    state.activity.removeIf([&](const ActivityEvent &event) { return isActivityOutside(event, projectIds, taskIds); });
    state.calendarItems.removeIf(
        [&](const CalendarItem &item) { return item.projectId && !projectIds.contains(*item.projectId); });
    state.notifications.removeIf(
        [&](const AppNotification &notification) { return isNotificationOutside(notification, projectIds, taskIds); });
    state.cycleTrackers.removeIf([&](const CycleTracker &tracker) { return !projectIds.contains(tracker.projectId); });
}

void MacWorkspaceScope::keepFeedsInScope(MacWorkspaceState &state, const QSet<QUuid> &projectIds,
                                         const QSet<QUuid> &taskIds)
{
    state.activity.removeIf([&](const ActivityEvent &event) { return isActivityOutside(event, projectIds, taskIds); });
    // Completed lists, comments, ranks and working rows are left as they are by this pass.
    state.latestStatusUpdateByTask = keepEntriesForIds(state.latestStatusUpdateByTask, taskIds);
    state.latestUpdateByTask = keepEntriesForIds(state.latestUpdateByTask, taskIds);
    state.taskViews.removeIf([&](const TaskView &view) { return !taskIds.contains(view.taskId); });
    state.calendarItems.removeIf([&](const CalendarItem &item) {
        // An item without a project stays only when its organisationName equals the store's
        // orgName.
        return item.projectId ? !projectIds.contains(*item.projectId) : item.organizationName != state.orgName;
    });
    state.notifications.removeIf(
        [&](const AppNotification &notification) { return isNotificationOutside(notification, projectIds, taskIds); });
    state.trackerStepsByProject = keepEntriesForIds(state.trackerStepsByProject, projectIds);
    state.cycleTrackers.removeIf([&](const CycleTracker &tracker) { return !projectIds.contains(tracker.projectId); });
}

QSet<QUuid> MacWorkspaceScope::feedTaskScope(const MacWorkspaceState &state)
{
    QSet<QUuid> scope;
    const auto gather = [&](const StoreList<TaskItem> &tasks) {
        for (const TaskItem &task : tasks)
            scope.insert(task.id);
    };
    // Unlike heldTaskIds, this does not gather recentlyCompletedTasks and does not check that a
    // task's project is known.
    gather(state.activeTasks);
    gather(state.focusTasks);
    gather(state.personalActiveTasks);
    gather(state.personalFocusTasks);
    for (const StoreList<TaskItem> &completed : state.completedByProject)
        gather(completed);
    return scope;
}

QList<QString> MacWorkspaceScope::pipelineRowKeys(const StoreList<TaskPipelineRank> &ranks)
{
    QList<QString> keys;
    // Keys keep rank order and duplicates, unlike the set built by rowKeysOf.
    keys.reserve(ranks.size());
    for (const TaskPipelineRank &rank : ranks)
        keys.append(rank.id());
    return keys;
}

StoreList<TaskPipelineRank> MacWorkspaceScope::heldRanks(const StoreList<TaskPipelineRank> &ranks,
                                                         const QSet<QUuid> &heldTaskIds)
{
    StoreList<TaskPipelineRank> kept = ranks;
    kept.removeIf([&](const TaskPipelineRank &rank) { return !heldTaskIds.contains(rank.taskId); });
    return kept;
}

StoreList<TaskPipelineWorking> MacWorkspaceScope::heldWorkingRows(const StoreList<TaskPipelineWorking> &marks,
                                                                  const QSet<QUuid> &heldTaskIds,
                                                                  const QSet<QString> &rankKeys)
{
    StoreList<TaskPipelineWorking> kept = marks;
    kept.removeIf([&](const TaskPipelineWorking &mark) {
        // A mark stays only when its task is held and its id matches a kept rank's id.
        return !heldTaskIds.contains(mark.taskId) || !rankKeys.contains(mark.id());
    });
    return kept;
}

QHash<QUuid, QList<TrackerStep>> MacWorkspaceScope::groupTrackerStepsByProject(const QList<TrackerStep> &steps)
{
    QHash<QUuid, QList<TrackerStep>> grouped;
    for (const TrackerStep &step : steps)
        grouped[step.projectId].append(step);
    return grouped;
}
