#pragma once

#include "models/CalendarItem.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/TaskItem.h"
#include "models/TrackerStep.h"
#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QtCore/QUuid>

#include <functional>

class MacDataStore;

// The store's loading and realtime half: the workspace load, per-project fetches, the debounced
// cache save and purge queue, the realtime refresh and the completer lookup, and the feed-row
// writes behind the narrower source bundles. The store calls these at the points where its own
// rules hand over; each does nothing until that half is wired in.
struct MacDataStoreSyncHooks {
    // The body of one workspace load for the user; ends normally or by cancellation.
    std::function<QCoro::Task<>(MacDataStore &, QUuid user, zelvor::async::CancellationToken)> loadWorkspace;
    // Fetches a project's completed tasks into `completedByProject` while the user owns the store.
    std::function<QCoro::Task<>(MacDataStore &, QUuid projectId, QUuid user)> fetchCompletedProjectTasks;
    // Fetches a project's comments into `commentsByProject` while the user owns the store.
    std::function<QCoro::Task<>(MacDataStore &, QUuid projectId, QUuid user)> refreshComments;

    std::function<void(MacDataStore &)> scheduleCacheSave;
    std::function<void(MacDataStore &)> cancelPendingSave;
    std::function<void(MacDataStore &)> enqueueCachePurge;
    std::function<void(MacDataStore &)> scheduleRealtimeRefresh;
    std::function<void(MacDataStore &, const TaskItem &)> noteCompletionActor;

    std::function<void(MacDataStore &, const CalendarItem &, QUuid user)> applyCalendarItem;
    std::function<void(MacDataStore &, const Comment &, QUuid user)> applyComment;
    std::function<void(MacDataStore &, const TrackerStep &, QUuid user)> applyTrackerStep;
    std::function<void(MacDataStore &, QUuid stepId, QUuid user)> removeTrackerStep;
    std::function<void(MacDataStore &, const CycleTracker &, QUuid user)> applyCycleTracker;
    std::function<void(MacDataStore &, QUuid trackerId, QUuid user)> removeCycleTracker;
};
