/*
 * Returns every workspace field to its empty start. It cancels any pending completer prefetch,
 * empties each task list while keeping its order, and clears the readiness flags, feeds, id sets,
 * failure and disk markers.
 */
#include "store/MacDataStore.h"

void MacDataStore::resetWorkspaceState()
{
    // The cancel callback runs at most once, because it is cleared right after.
    if (cancelCompletionActorPrefetch)
        cancelCompletionActorPrefetch();
    cancelCompletionActorPrefetch = nullptr;
    completionActorBatch = {};

    projects.clear();
    // The lists are rebuilt with their orders, so later inserts still land sorted.
    activeTasks = StoreList<TaskItem>(&TaskListOrder::openTask);
    focusTasks = StoreList<TaskItem>(&TaskListOrder::focus);
    recentlyCompletedTasks.reset();
    completedByProject.clear();
    personalActiveTasks = StoreList<TaskItem>(&TaskListOrder::openTask);
    personalFocusTasks = StoreList<TaskItem>(&TaskListOrder::focus);
    personalTasksReady = false;
    commentsByProject.clear();
    ranks = {};
    pipelineWorking = {};
    pipelineWorkingReady = false;
    orgName.reset();
    checkInsEnabled.reset();
    checkInsPageNote.reset();
    smartFilterVisibility.reset();
    organizationOwnerId.reset();
    feedsReady = false;
    calendarItemsReady = false;
    activity.clear();
    checkIns.clear();
    calendarItems.clear();
    latestUpdateByTask.clear();
    latestStatusUpdateByTask.clear();
    taskViews.clear();
    notifications.clear();
    trackerStepsByProject.clear();
    cycleTrackers.clear();
    visibleProjectIds.clear();
    personalProjectIds.clear();
    knownProjectIds.clear();
    authorizationInvalidated = false;
    isFromDisk = false;
    lastFailure.reset();
    diskSavedAt.reset();
}
