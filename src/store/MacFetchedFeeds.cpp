/*
 * Copies one feeds refresh into the workspace state. Each feed that arrived replaces its field,
 * and a feed that is missing leaves its previous rows in place. The scope prune then runs over
 * both kinds of rows.
 */
#include "store/MacFetchedFeeds.h"

#include "store/MacStoreLocalWrites.h"
#include "store/MacWorkspaceScope.h"
#include "store/MacWorkspaceState.h"

void MacFetchedFeeds::writeInto(MacWorkspaceState &state) const
{
    if (activity)
        state.activity = *activity;
    if (latest) {
        state.latestStatusUpdateByTask = latest->rows;
        state.latestUpdateByTask = latest->timestamps;
    }
    // Read marks are merged with the held marks through laterReadMarks instead of being replaced
    // outright.
    if (taskViews)
        state.taskViews = MacStoreLocalWrites::laterReadMarks(state.taskViews, *taskViews);
    if (checkIns)
        state.checkIns = *checkIns;
    if (calendarItems) {
        state.calendarItems = *calendarItems;
        state.calendarItemsReady = true;
    }
    if (notifications)
        state.notifications = *notifications;
    if (trackerSteps)
        state.trackerStepsByProject = MacWorkspaceScope::groupTrackerStepsByProject(*trackerSteps);
    if (cycleTrackers)
        state.cycleTrackers = *cycleTrackers;
    MacWorkspaceScope::keepFeedsInScope(state, state.knownProjectIds, MacWorkspaceScope::feedTaskScope(state));
    // This is set even when every feed failed, whereas calendarItemsReady waits for a calendar
    // feed that actually arrived.
    state.feedsReady = true;
}
