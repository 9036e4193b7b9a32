#pragma once

#include "app/MacWorkspaceLifecycle.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class DirectoryStore;
class MacActivityRealtimeService;
class MacDataCache;
class MacDataStore;
class MacStoreRepositories;
class MacStoreSync;
class PersonalTabBadgeInputChannel;
class PipelineRankStore;
class SharedPipelineRankStore;
class TasksRealtimeService;

namespace zelvor::backend {
class BackendClient;
}
namespace zelvor::async {
class TimerSource;
}

// The workspace of the process put together in one place: the repositories on the backend
// client, the store with its loading and realtime half, the encrypted cache and its save queue,
// the people directory and both realtime channels, and the pipeline ranks that live beside the
// store. It also runs the root view's starts, refreshes and teardowns on them.
class MacWorkspaceAssembly final : public MacWorkspaceLifecycle {
public:
    struct Parts {
        zelvor::backend::BackendClient &client;
        DirectoryStore &directory;
        TasksRealtimeService &tasksRealtime;
        MacActivityRealtimeService &activityRealtime;
        MacDataCache &cache;
        MacDataStore &store;
        // Where the pipeline ranks announce their changes.
        PersonalTabBadgeInputChannel &badgeInputs;
        std::shared_ptr<zelvor::async::TimerSource> timers;
        std::function<std::optional<QUuid>()> currentUserId;
        std::function<void()> clearScrollMemory;
    };

    explicit MacWorkspaceAssembly(Parts parts);
    ~MacWorkspaceAssembly() override;

    MacDataStore &store() { return m_store; }
    MacStoreSync &sync() { return *m_sync; }
    // The application's one pipeline rank store, forgotten at
    // sign-out and when another account's workspace starts.
    PipelineRankStore &pipelineRanks();

    // Loads the disk cache (off the GUI thread) into the cold store.
    QCoro::Task<> hydrateFromDisk();
    // The last work before the process ends: leaves the realtime channels, writes a save still
    // waiting for its quiet period (refusing later ones) and cancels the requests in flight; ends
    // once the channels are gone, the cancelled requests have ended and the cache has run every
    // operation queued so far.
    QCoro::Task<> finishBeforeQuit();

    void startWorkspace(const QUuid &userId) override;
    void resetDirectory() override;
    void resetStoreForSignOut() override;
    void stopWorkspaceRealtime() override;
    void stopActivityRealtime() override;
    void resumeWorkspaceRealtime(const QUuid &userId) override;
    QCoro::Task<> refreshWorkspace(QUuid userId, bool force) override;

private:
    Parts m_parts;
    std::unique_ptr<MacStoreRepositories> m_repositories;
    MacDataStore &m_store;
    std::unique_ptr<MacStoreSync> m_sync;
    std::unique_ptr<SharedPipelineRankStore> m_pipelineRanks;
};
