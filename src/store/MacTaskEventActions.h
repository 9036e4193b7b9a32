#pragma once

#include <QCoro/QCoroTask>

// What the task event consumer asks of the rest of the loading half: refreshes to schedule or
// cancel, and the teardown steps when the user's access is withdrawn.
class MacTaskEventActions {
public:
    virtual ~MacTaskEventActions() = default;

    virtual void scheduleRealtimeRefresh() = 0;
    virtual void cancelRealtimeRefresh() = 0;
    virtual void scheduleRankRefresh() = 0;
    virtual void cancelRankRefresh() = 0;
    // Feeds, per-project fetches and any other background work of the workspace.
    virtual void cancelBackgroundWork() = 0;
    virtual void revokeDirectory() = 0;
    virtual void clearScrollMemory() = 0;
    virtual QCoro::Task<> purgeCacheAndWait() = 0;
};
