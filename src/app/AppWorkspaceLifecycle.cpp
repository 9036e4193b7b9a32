#include "app/AppWorkspaceLifecycle.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Sleep.h"
#include "platform/async/TimerSource.h"
#include "platform/logging/StartupStages.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "store/MacStoreSync.h"
#include "viewmodels/pipeline/SharedPipelineRankStore.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/RealtimeClient.h"

#include <QtCore/QPointer>

#include <utility>

namespace {

// How often the quit path looks whether the realtime channels are gone.
constexpr std::chrono::milliseconds quitPollInterval{20};

} // namespace

AppWorkspaceLifecycle::AppWorkspaceLifecycle(Parts parts) : m_parts(std::move(parts))
{
    m_parts.sync.followRealtime(m_parts.tasksRealtime, m_parts.activityRealtime);
}

AppWorkspaceLifecycle::~AppWorkspaceLifecycle() = default;

QCoro::Task<> AppWorkspaceLifecycle::hydrateFromDisk()
{
    const QPointer<MacDataStore> store(&m_parts.store);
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

QCoro::Task<> AppWorkspaceLifecycle::finishBeforeQuit()
{
    // Work still held for a first frame that never came stays unstarted: the loading half ends
    // a held load unsent as it goes, and the rest ends unsent now.
    m_networkHold.giveUp();
    // Left now, while the event loop still runs: the services themselves go after the event
    // loop has ended, when leaving would start timers that can never fire.
    stopWorkspaceRealtime();
    stopActivityRealtime();
    QPointer<zelvor::backend::RealtimeClient> realtime(&m_parts.client.realtime());
    zelvor::backend::BackendTransport *transport = &m_parts.client.transport();
    // The last save is queued first: the requests cancelled next roll their optimistic changes
    // back, and those rollbacks must not reach the saved workspace.
    QCoro::Task<> lastSave = m_parts.sync.cacheSaves().flushLastSave();
    transport->shutDown();
    co_await std::move(lastSave);
    // The cancelled requests end from the event loop; their callers go on with them.
    while ((realtime && !realtime->channels().isEmpty()) || transport->requestsInFlight() > 0)
        co_await zelvor::async::sleepFor(*m_parts.timers, quitPollInterval);
}

void AppWorkspaceLifecycle::holdNetworkWork()
{
    m_networkHold.hold();
    m_parts.sync.holdLoads();
}

void AppWorkspaceLifecycle::releaseNetworkWork()
{
    if (!m_networkHold.isHeld())
        return;
    const std::optional<QUuid> heldStart = std::exchange(m_heldStart, std::nullopt);
    // Released first, so that a workspace started from the work it lets go starts at once.
    m_networkHold.release();
    // In the order of an unheld start: the channels first, then the load the refreshes share.
    if (heldStart)
        startNetworkWork(*heldStart);
    m_parts.sync.releaseLoads();
}

void AppWorkspaceLifecycle::startWorkspace(const QUuid &userId)
{
    // Another account's workspace must not see this one's pipeline ranks.
    m_parts.pipelineRanks.workspaceStarted(userId);
    if (m_networkHold.isHeld())
        m_heldStart = userId;
    else
        startNetworkWork(userId);
}

void AppWorkspaceLifecycle::startNetworkWork(const QUuid &userId)
{
    m_parts.tasksRealtime.start(userId);
    m_parts.activityRealtime.start(userId);
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_parts.store.refreshWorkspace(userId, false)));
}

void AppWorkspaceLifecycle::resetDirectory()
{
    m_parts.directory.reset();
}

void AppWorkspaceLifecycle::resetStoreForSignOut()
{
    m_parts.sync.signOutReset();
    m_parts.pipelineRanks.signedOut();
}

void AppWorkspaceLifecycle::stopWorkspaceRealtime()
{
    // A workspace that ends before its held start was released never starts.
    m_heldStart.reset();
    m_parts.tasksRealtime.stop();
}

void AppWorkspaceLifecycle::stopActivityRealtime()
{
    m_parts.activityRealtime.stop();
}

void AppWorkspaceLifecycle::resumeWorkspaceRealtime(const QUuid &userId)
{
    m_parts.tasksRealtime.resume(userId);
}

QCoro::Task<> AppWorkspaceLifecycle::refreshWorkspace(QUuid userId, bool force)
{
    return m_parts.store.refreshWorkspace(userId, force);
}
