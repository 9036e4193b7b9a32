#include "app/MacWorkspaceAssembly.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Sleep.h"
#include "platform/async/TimerSource.h"
#include "platform/logging/StartupStages.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacCacheSaveScheduler.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "viewmodels/pipeline/SharedPipelineRankStore.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/RealtimeClient.h"

#include <QtCore/QPointer>

namespace {

// How often the quit path looks whether the realtime channels are gone.
constexpr std::chrono::milliseconds quitPollInterval{20};

} // namespace

MacWorkspaceAssembly::MacWorkspaceAssembly(Parts parts)
    : m_parts(std::move(parts)),
      m_repositories(std::make_unique<MacStoreRepositories>(m_parts.client, &m_parts.directory)), m_store(m_parts.store)
{
    MacStoreSync::Environment environment;
    environment.repositories = m_repositories.get();
    environment.directory = &m_parts.directory;
    environment.cache = MacCacheSaveScheduler::operationsOf(m_parts.cache);
    environment.timers = m_parts.timers;
    TasksRealtimeService *tasks = &m_parts.tasksRealtime;
    environment.authorizationEpoch = [tasks] { return tasks->authorizationEpoch(); };
    environment.workingRevision = [tasks] { return tasks->pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = m_parts.clearScrollMemory;
    m_sync = std::make_unique<MacStoreSync>(m_store, std::move(environment));
    m_sync->followRealtime(m_parts.tasksRealtime, m_parts.activityRealtime);

    m_pipelineRanks =
        std::make_unique<SharedPipelineRankStore>(m_parts.client, m_parts.currentUserId, m_parts.directory);
    m_pipelineRanks->store().setBadgeInputs(&m_parts.badgeInputs);
}

MacWorkspaceAssembly::~MacWorkspaceAssembly() = default;

QCoro::Task<> MacWorkspaceAssembly::hydrateFromDisk()
{
    const QPointer<MacDataStore> store(&m_store);
    const std::optional<MacDataCachePayload> payload = co_await m_parts.cache.loadCache();
    // The cache resumes its caller from inside its operation queue, which moves on only once the
    // caller suspends again: the launch that follows (the store, the first window and whatever
    // awaits the launch) goes on from the event loop instead, so the saves and purges queued
    // meanwhile are not held back behind it.
    co_await zelvor::async::sleepFor(*m_parts.timers, std::chrono::milliseconds(0));
    if (store)
        store->hydrateFromDisk(payload);
    zelvor::logging::StartupStages::mark("store hydrated");
}

QCoro::Task<> MacWorkspaceAssembly::finishBeforeQuit()
{
    // Left now, while the event loop still runs: the services themselves go after the event
    // loop has ended, when leaving would start timers that can never fire.
    stopWorkspaceRealtime();
    stopActivityRealtime();
    QPointer<zelvor::backend::RealtimeClient> realtime(&m_parts.client.realtime());
    zelvor::backend::BackendTransport *transport = &m_parts.client.transport();
    // The last save is queued first: the requests cancelled next roll their optimistic changes
    // back, and those rollbacks must not reach the saved workspace.
    QCoro::Task<> lastSave = m_sync->cacheSaves().flushLastSave();
    transport->shutDown();
    co_await std::move(lastSave);
    // The cancelled requests end from the event loop; their callers go on with them.
    while ((realtime && !realtime->channels().isEmpty()) || transport->requestsInFlight() > 0)
        co_await zelvor::async::sleepFor(*m_parts.timers, quitPollInterval);
}

PipelineRankStore &MacWorkspaceAssembly::pipelineRanks()
{
    return m_pipelineRanks->store();
}

void MacWorkspaceAssembly::startWorkspace(const QUuid &userId)
{
    // Another account's workspace must not see this one's pipeline ranks.
    m_pipelineRanks->workspaceStarted(userId);
    m_parts.tasksRealtime.start(userId);
    m_parts.activityRealtime.start(userId);
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_store.refreshWorkspace(userId, false)));
}

void MacWorkspaceAssembly::resetDirectory()
{
    m_parts.directory.reset();
}

void MacWorkspaceAssembly::resetStoreForSignOut()
{
    m_sync->signOutReset();
    m_pipelineRanks->signedOut();
}

void MacWorkspaceAssembly::stopWorkspaceRealtime()
{
    m_parts.tasksRealtime.stop();
}

void MacWorkspaceAssembly::stopActivityRealtime()
{
    m_parts.activityRealtime.stop();
}

void MacWorkspaceAssembly::resumeWorkspaceRealtime(const QUuid &userId)
{
    m_parts.tasksRealtime.resume(userId);
}

QCoro::Task<> MacWorkspaceAssembly::refreshWorkspace(QUuid userId, bool force)
{
    return m_store.refreshWorkspace(userId, force);
}
