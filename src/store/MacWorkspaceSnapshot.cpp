/*
 * Builds the TaskStoreSnapshot values the store publishes. The first is a full view carrying every
 * workspace list and flag plus an optional failure message. The second is a ready but empty
 * snapshot flagged as revoked access. The third is a bare snapshot carrying only a load failure
 * message.
 */
#include "store/MacWorkspaceSnapshot.h"

#include "store/MacWorkspaceState.h"

TaskStoreSnapshot MacWorkspaceSnapshot::of(const MacWorkspaceState &state, std::optional<QString> failure)
{
    TaskStoreSnapshot full;
    // Marked ready whatever loaded; the per-area readiness flags below are taken from the state as
    // they stand.
    full.isReady = true;
    full.projects = state.projects;
    full.activeTasks = state.activeTasks;
    full.focusTasks = state.focusTasks;
    full.recentlyCompletedTasks = state.recentlyCompletedTasks;
    full.personalTasksReady = state.personalTasksReady;
    full.personalActiveTasks = state.personalActiveTasks;
    full.personalFocusTasks = state.personalFocusTasks;
    full.completedTasksByProject = state.completedByProject;
    full.commentsByProject = state.commentsByProject;
    full.pipelineRanks = state.ranks;
    full.pipelineWorkingReady = state.pipelineWorkingReady;
    full.pipelineWorking = state.pipelineWorking;
    full.feedsReady = state.feedsReady;
    full.calendarItemsReady = state.calendarItemsReady;
    full.activity = state.activity;
    full.checkIns = state.checkIns;
    full.latestUpdateByTask = state.latestUpdateByTask;
    full.latestStatusUpdateByTask = state.latestStatusUpdateByTask;
    full.taskViews = state.taskViews;
    full.notifications = state.notifications;
    full.calendarItems = state.calendarItems;
    full.trackerStepsByProject = state.trackerStepsByProject;
    full.cycleTrackers = state.cycleTrackers;
    full.orgName = state.orgName;
    full.checkInsEnabled = state.checkInsEnabled;
    full.checkInsPageNote = state.checkInsPageNote;
    full.smartFilterVisibility = state.smartFilterVisibility;
    full.organizationOwnerId = state.organizationOwnerId;
    full.failure = std::move(failure);
    return full;
}

TaskStoreSnapshot MacWorkspaceSnapshot::accessRevoked(const QString &message)
{
    TaskStoreSnapshot revoked;
    // Readiness is set for tasks, personal tasks and feeds so those pages stop waiting;
    // pipelineWorkingReady and calendarItemsReady are not set here.
    revoked.isReady = true;
    revoked.personalTasksReady = true;
    revoked.feedsReady = true;
    revoked.failure = message;
    revoked.accessRevoked = true;
    return revoked;
}

TaskStoreSnapshot MacWorkspaceSnapshot::loadFailed(const QString &message)
{
    TaskStoreSnapshot failed;
    // Only the message is set; isReady and every list keep TaskStoreSnapshot's defaults.
    failed.failure = message;
    return failed;
}
