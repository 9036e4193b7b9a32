#pragma once

#include "app/MacWorkspaceLifecycle.h"
#include "platform/async/WorkHold.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class DirectoryStore;
class MacActivityRealtimeService;
class MacDataCache;
class MacDataStore;
class MacStoreSync;
class SharedPipelineRankStore;
class TasksRealtimeService;

namespace zelvor::backend {
class BackendClient;
}
namespace zelvor::async {
class TimerSource;
}

// The workspace's lifecycle over the parts the application built: the store with its loading and
// realtime half, the encrypted cache, the people directory, both realtime channels and the
// pipeline ranks that live beside the store. It runs the root view's starts, refreshes and
// teardowns on them, and the last work before the process quits.
class AppWorkspaceLifecycle final : public MacWorkspaceLifecycle {
public:
    struct Parts {
        zelvor::backend::BackendClient &client;
        DirectoryStore &directory;
        TasksRealtimeService &tasksRealtime;
        MacActivityRealtimeService &activityRealtime;
        MacDataCache &cache;
        MacDataStore &store;
        MacStoreSync &sync;
        SharedPipelineRankStore &pipelineRanks;
        std::shared_ptr<zelvor::async::TimerSource> timers;
    };

    explicit AppWorkspaceLifecycle(Parts parts);
    ~AppWorkspaceLifecycle() override;

    // Loads the disk cache (off the GUI thread) into the cold store.
    QCoro::Task<> hydrateFromDisk();
    // The last work before the process ends: leaves the realtime channels, writes a save still
    // waiting for its quiet period (refusing later ones) and cancels the requests in flight; ends
    // once the channels are gone, the cancelled requests have ended and the cache has run every
    // operation queued so far.
    QCoro::Task<> finishBeforeQuit();
    // Holds the workspace's network work (realtime channels and store loads) from now until
    // releaseNetworkWork(): a workspace started meanwhile starts its realtime and its first load
    // only then. The launch holds it while the first frame is made.
    void holdNetworkWork();
    void releaseNetworkWork();
    // The same hold, for the application's other network work to wait on (the sidebar's project
    // list, the push registration and the push service's sign-in); given up at quit.
    zelvor::async::WorkHold &networkHold() { return m_networkHold; }

    void startWorkspace(const QUuid &userId) override;
    void resetDirectory() override;
    void resetStoreForSignOut() override;
    void stopWorkspaceRealtime() override;
    void stopActivityRealtime() override;
    void resumeWorkspaceRealtime(const QUuid &userId) override;
    QCoro::Task<> refreshWorkspace(QUuid userId, bool force) override;

private:
    void startNetworkWork(const QUuid &userId);

    Parts m_parts;
    zelvor::async::WorkHold m_networkHold;
    // The user whose workspace started while the network work was held.
    std::optional<QUuid> m_heldStart;
};
