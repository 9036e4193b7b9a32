/*
 * Debounces cache saves of the store's state and runs saves and purges strictly one after another.
 * scheduleCacheSave snapshots the state into m_pending and arms the debouncer. When it fires,
 * savePendingPayload turns the snapshot into a payload and puts it on the chain. Each chained
 * operation is wrapped so that a failure never stops the queue, and m_tail keeps the last one for
 * waiting. After flushLastSave, no further saves are accepted.
 */
#include "store/MacCacheSaveScheduler.h"

#include "store/MacDataCache.h"
#include "store/MacDataStore.h"

namespace {

// A chained cache operation never fails towards the store: the cache logs its own failures,
// and the next operation runs after it whatever happened.
QCoro::Task<bool> runChained(QCoro::Task<> queued)
{
    // Swallows any failure and reports true, so the chain moves on and waiters are released
    // whatever happened.
    try {
        co_await std::move(queued);
    } catch (...) {
    }
    co_return true;
}

} // namespace

MacCacheSaveScheduler::CacheOperations MacCacheSaveScheduler::operationsOf(MacDataCache &cache)
{
    // The cache is held weakly, so operations queued after the cache is destroyed do nothing.
    QPointer<MacDataCache> target(&cache);
    return CacheOperations{
        [target](MacDataCachePayload payload) -> QCoro::Task<> {
            if (target)
                co_await target->saveCache(std::move(payload));
        },
        [target]() -> QCoro::Task<> {
            if (target)
                co_await target->purgeCache();
        },
    };
}

MacCacheSaveScheduler::MacCacheSaveScheduler(MacDataStore &store, CacheOperations cache,
                                             std::shared_ptr<zelvor::async::TimerSource> timers, QObject *parent)
    : QObject(parent), m_store(&store), m_cache(std::move(cache)), m_debounce(saveDebounce, std::move(timers))
{
    connect(&m_debounce, &zelvor::async::Debouncer::fired, this, &MacCacheSaveScheduler::savePendingPayload);
}

MacCacheSaveScheduler::~MacCacheSaveScheduler() = default;

void MacCacheSaveScheduler::scheduleCacheSave()
{
    // Skips saving after the final flush, with no store, before the store is ready, while it still
    // shows disk data, or without an owner.
    if (m_lastSaveFlushed || !m_store || !m_store->phase().is(MacDataStore::Phase::ready) || m_store->state().isFromDisk
        || !m_store->ownerId())
        return;
    // Each call replaces the snapshot, so only the state at the last call before the debounce
    // fires is saved, stamped with that call's time.
    m_pending = PendingSave{m_store->state(), *m_store->ownerId(), m_store->services().calendar.now()};
    m_debounce.schedule();
}

void MacCacheSaveScheduler::cancelPendingSave()
{
    m_debounce.cancel();
    m_pending.reset();
}

void MacCacheSaveScheduler::savePendingPayload()
{
    // Taking the snapshot out means a second fire without a new schedule saves nothing.
    std::optional<PendingSave> pending = std::exchange(m_pending, std::nullopt);
    // A store that is gone has nobody left to save for.
    if (pending && m_store)
        enqueueCacheSave(payloadOf(pending->state, pending->owner, pending->savedAt));
}

void MacCacheSaveScheduler::enqueueCacheSave(MacDataCachePayload payload)
{
    if (m_lastSaveFlushed)
        return;
    // Copies the function, so the queued work does not reach back into this scheduler.
    const auto save = m_cache.save;
    chain([save, payload]() -> QCoro::Task<> {
        if (save)
            co_await save(payload);
    });
}

zelvor::async::SharedTask<bool> MacCacheSaveScheduler::enqueueCachePurge()
{
    const auto purge = m_cache.purge;
    return chain([purge]() -> QCoro::Task<> {
        if (purge)
            co_await purge();
    });
}

QCoro::Task<> MacCacheSaveScheduler::purgeCacheAndWait()
{
    // Dropping the pending save first keeps a debounced save from landing in the cache after the
    // purge.
    cancelPendingSave();
    const auto purge = enqueueCachePurge();
    co_await purge.result();
}

QCoro::Task<> MacCacheSaveScheduler::whenIdle()
{
    // Waits only for the operation that was last when the call was made; none means return at
    // once.
    if (!m_tail)
        co_return;
    const auto tail = *m_tail;
    co_await tail.result();
}

QCoro::Task<> MacCacheSaveScheduler::flushLastSave()
{
    m_debounce.flush();
    // Set only after the flush, so a save that the flush releases is still accepted by
    // enqueueCacheSave.
    m_lastSaveFlushed = true;
    co_await whenIdle();
}

zelvor::async::SharedTask<bool> MacCacheSaveScheduler::chain(std::function<QCoro::Task<>()> operation)
{
    auto queued = m_chain.enqueue(std::move(operation));
    auto started = zelvor::async::SharedTask<bool>::start(runChained(std::move(queued)));
    m_tail = started;
    return started;
}

MacDataCachePayload MacCacheSaveScheduler::payloadOf(const MacDataStore &store, Timestamp savedAt)
{
    // A store without an owner yields a null owner id.
    return payloadOf(store.state(), store.ownerId().value_or(QUuid()), savedAt);
}

MacDataCachePayload MacCacheSaveScheduler::payloadOf(const MacWorkspaceState &state, const QUuid &owner,
                                                     Timestamp savedAt)
{
    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = savedAt;
    payload.orgName = state.orgName;
    payload.projects = state.projects;
    payload.activeTasks = state.activeTasks.toList();
    payload.focusTasks = state.focusTasks.toList();
    if (state.recentlyCompletedTasks)
        payload.recentlyCompletedTasks = state.recentlyCompletedTasks->toList();
    payload.ranks = state.ranks.toList();
    // Fields left unset when not loaded make hydration mark them as not loaded again.
    if (state.pipelineWorkingReady)
        payload.pipelineWorking = state.pipelineWorking.toList();
    payload.checkInsEnabled = state.checkInsEnabled;
    payload.checkInsPageNote = state.checkInsPageNote;
    payload.smartFilterVisibility = state.smartFilterVisibility;
    payload.organizationOwnerId = state.organizationOwnerId;
    if (state.personalTasksReady) {
        payload.personalActiveTasks = state.personalActiveTasks.toList();
        payload.personalFocusTasks = state.personalFocusTasks.toList();
    }
    return payload;
}

#include "moc_MacCacheSaveScheduler.cpp"
