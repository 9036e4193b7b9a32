#pragma once

#include "models/TaskItem.h"
#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QtCore/QUuid>

// What the store asks of its loading and realtime half, at the points where its own rules hand
// over: the workspace load, per-project fetches, the debounced cache save and purge queue, the
// realtime refresh and the completer lookup. The half attaches itself to the store
// (MacDataStore::attachSync) and detaches before it goes; without one the store loads nothing.
class MacDataStoreSyncHooks {
public:
    virtual ~MacDataStoreSyncHooks() = default;

    // The body of one workspace load for the user; ends normally or by cancellation.
    virtual QCoro::Task<> loadWorkspace(QUuid user, zelvor::async::CancellationToken token) = 0;
    // Fetches a project's completed tasks into the store while the user owns it.
    virtual QCoro::Task<> fetchCompletedProjectTasks(QUuid projectId, QUuid user) = 0;
    // Fetches a project's comments into the store while the user owns it.
    virtual QCoro::Task<> refreshComments(QUuid projectId, QUuid user) = 0;

    virtual void scheduleCacheSave() = 0;
    virtual void cancelPendingSave() = 0;
    virtual void enqueueCachePurge() = 0;
    virtual void scheduleRealtimeRefresh() = 0;
    // A task went through the store: who completed it may need looking up.
    virtual void noteCompletionActor(const TaskItem &task) = 0;
    // The workspace was reset: completer look-ups still waiting are dropped.
    virtual void dropPendingCompletionActors() = 0;
};
