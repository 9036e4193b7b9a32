#pragma once

#include "platform/async/Debouncer.h"
#include "platform/async/SerialQueue.h"
#include "platform/async/SharedTask.h"
#include "platform/async/TimerSource.h"
#include "store/MacDataCachePayload.h"
#include "store/MacWorkspaceState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

class MacDataCache;
class MacDataStore;

// Keeps the disk cache in step with the store: a burst of store changes becomes one save three
// seconds after the last of them, holding the store as it was at that last change; saves and
// purges then run strictly one after another, in the order asked for, never overlapping.
// GUI thread only.
class MacCacheSaveScheduler final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds saveDebounce{3000};

    // How a payload reaches the disk and how the disk copy is deleted.
    struct CacheOperations {
        std::function<QCoro::Task<>(MacDataCachePayload)> save;
        std::function<QCoro::Task<>()> purge;
    };
    static CacheOperations operationsOf(MacDataCache &cache);

    MacCacheSaveScheduler(MacDataStore &store, CacheOperations cache,
                          std::shared_ptr<zelvor::async::TimerSource> timers, QObject *parent = nullptr);
    ~MacCacheSaveScheduler() override;

    // Takes the store's saveable state now and (re)starts the quiet period; ignored while the
    // store is not ready, still shows restored data, or has no owner.
    void scheduleCacheSave();
    void cancelPendingSave();
    bool isSavePending() const { return m_pending.has_value(); }

    void enqueueCacheSave(MacDataCachePayload payload);
    // The returned task ends once the purge, and everything queued before it, has run.
    zelvor::async::SharedTask<bool> enqueueCachePurge();
    // Drops the pending save, then purges and waits for it.
    QCoro::Task<> purgeCacheAndWait();
    // Ends once every cache operation queued so far has run.
    QCoro::Task<> whenIdle();
    // Quitting: queues a save still waiting for its quiet period at once and refuses every save
    // asked for after it, then ends once it and every operation before it has run. The next start
    // opens the workspace as it was last seen, not as the rollbacks of the writes that quitting
    // cancels left it.
    QCoro::Task<> flushLastSave();
    bool acceptsSaves() const { return !m_lastSaveFlushed; }

    // What the cache keeps of the store: lists that were never loaded stay absent, so they are
    // still "not loaded" after a restart rather than empty.
    static MacDataCachePayload payloadOf(const MacDataStore &store, Timestamp savedAt);
    static MacDataCachePayload payloadOf(const MacWorkspaceState &state, const QUuid &owner, Timestamp savedAt);

private:
    void savePendingPayload();
    zelvor::async::SharedTask<bool> chain(std::function<QCoro::Task<>()> operation);

    QPointer<MacDataStore> m_store;
    CacheOperations m_cache;
    zelvor::async::Debouncer m_debounce;
    // The workspace as it was at the last change: a copy shares the store's rows, so taking it
    // costs the same whatever the workspace holds; the payload is built once, when it is saved.
    struct PendingSave {
        MacWorkspaceState state;
        QUuid owner;
        Timestamp savedAt;
    };
    std::optional<PendingSave> m_pending;
    bool m_lastSaveFlushed = false;
    zelvor::async::SerialQueue m_chain;
    std::optional<zelvor::async::SharedTask<bool>> m_tail;
};
