#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/TimerSource.h"
#include "platform/async/WorkHold.h"
#include "services/tasks/TaskCompletionActorBatchCoalescer.h"
#include "store/MacCacheSaveScheduler.h"
#include "store/MacDataStoreSyncHooks.h"
#include "store/MacNotificationTaskResolver.h"
#include "store/MacRepositoryFeedSources.h"
#include "store/MacStoreActivityFeed.h"
#include "store/MacStoreFeedLoader.h"
#include "store/MacStorePipelineWorkingFeed.h"
#include "store/MacStoreProjectFetches.h"
#include "store/MacStoreRankRefresh.h"
#include "store/MacStoreRealtimeRefresh.h"
#include "store/MacStoreTaskEventConsumer.h"
#include "store/MacTaskEventActions.h"
#include "store/MacWorkspaceApplier.h"
#include "store/MacWorkspaceFollowUps.h"
#include "store/MacWorkspaceLoadSources.h"
#include "store/MacWorkspaceLoader.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class DirectoryStore;
class MacActivityRealtimeService;
class MacDataStore;
class TasksRealtimeService;
class MacStoreRepositories;

// The store's loading and realtime half, put together: the load, the feeds, the cache save
// queue, the realtime consumers and the sign-out reset. It attaches itself to the store as what
// the store hands over to, and detaches when it goes. GUI thread only.
class MacStoreSync final : public QObject,
                           public MacDataStoreSyncHooks,
                           private MacTaskEventActions,
                           private MacWorkspaceFollowUps {
    Q_OBJECT
public:
    struct Environment {
        MacStoreRepositories *repositories = nullptr;
        // What loads read; by default the repositories (through MacRepositoryLoadSources).
        std::shared_ptr<MacWorkspaceLoadSources> loadSources;
        DirectoryStore *directory = nullptr;
        MacCacheSaveScheduler::CacheOperations cache;
        std::shared_ptr<zelvor::async::TimerSource> timers;
        // Counters of the workspace realtime channel.
        std::function<quint64()> authorizationEpoch;
        std::function<quint64()> workingRevision;
        // Forgets the remembered scroll positions of the pages.
        std::function<void()> clearScrollMemory;
    };

    MacStoreSync(MacDataStore &store, Environment environment, QObject *parent = nullptr);
    ~MacStoreSync() override;

    // Hands the realtime streams' events to the consumers, in arrival order, for as long as both
    // sides live.
    void followRealtime(TasksRealtimeService &tasks, MacActivityRealtimeService &activity);

    // While held, a workspace load waits before it sends anything (a load cancelled meanwhile
    // ends unsent) and the store's refreshes join it as usual; releasing lets it go. The launch
    // holds the loads while its first frame is made, so their requests and answers stay out of
    // that frame's way.
    void holdLoads();
    void releaseLoads();

    // Takes the store back to empty, ownerless and cold, and deletes the disk cache after any
    // cache operation already queued. Called once when the signed-in state ends.
    void signOutReset();

    MacCacheSaveScheduler &cacheSaves() { return *m_cacheSaves; }
    MacStoreTaskEventConsumer &taskEvents() { return *m_taskEvents; }
    MacStoreActivityFeed &activityEvents() { return *m_activity; }
    MacStorePipelineWorkingFeed &workingEvents() { return *m_working; }
    MacStoreFeedLoader &feeds() { return *m_feeds; }
    MacWorkspaceLoader &loader() { return *m_loader; }
    MacNotificationTaskResolver &notificationTasks() { return *m_notificationTasks; }
    // Completed tasks whose completer waits to be looked up in the next batch.
    const TaskCompletionActorBatchCoalescer &completionActors() const { return m_completionActorBatch; }

    // --- What the store hands over ---
    QCoro::Task<> loadWorkspace(QUuid user, zelvor::async::CancellationToken token) override;
    QCoro::Task<> fetchCompletedProjectTasks(QUuid projectId, QUuid user) override;
    QCoro::Task<> refreshComments(QUuid projectId, QUuid user) override;
    void scheduleCacheSave() override;
    void cancelPendingSave() override;
    void enqueueCachePurge() override;
    void scheduleRealtimeRefresh() override;
    void noteCompletionActor(const TaskItem &task) override;
    void dropPendingCompletionActors() override;

signals:
    // A workspace load for the store began.
    void workspaceLoadStarted();

private:
    // --- What the task event consumer and the workspace applier ask for ---
    void cancelRealtimeRefresh() override;
    void scheduleRankRefresh() override;
    void cancelRankRefresh() override;
    void cancelBackgroundWork() override;
    void revokeDirectory() override;
    void clearScrollMemory() override;
    QCoro::Task<> purgeCacheAndWait() override;
    void startDirectoryRefresh() override;
    void startFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled) override;

    QPointer<MacDataStore> m_store;
    Environment m_environment;
    std::unique_ptr<MacCacheSaveScheduler> m_cacheSaves;
    std::unique_ptr<MacStoreRealtimeRefresh> m_realtimeRefresh;
    std::unique_ptr<MacStoreRankRefresh> m_rankRefresh;
    std::unique_ptr<MacRepositoryFeedSources> m_feedSources;
    std::unique_ptr<MacStoreFeedLoader> m_feeds;
    std::shared_ptr<MacWorkspaceLoadSources> m_loadSources;
    std::unique_ptr<MacWorkspaceApplier> m_applier;
    std::unique_ptr<MacWorkspaceLoader> m_loader;
    std::unique_ptr<MacStoreTaskEventConsumer> m_taskEvents;
    std::unique_ptr<MacStoreActivityFeed> m_activity;
    std::unique_ptr<MacStorePipelineWorkingFeed> m_working;
    std::unique_ptr<MacStoreProjectFetches> m_projectFetches;
    std::unique_ptr<MacNotificationTaskResolver> m_notificationTasks;
    TaskCompletionActorBatchCoalescer m_completionActorBatch;
    quint64 m_completionBatchGeneration = 0;
    // Wakes the pending completer batch so it ends at once when the workspace resets or we go.
    zelvor::async::CancellationSource m_completionBatchWake;
    // Held loads end unsent when this half goes.
    zelvor::async::WorkHold m_loadHold;
};
