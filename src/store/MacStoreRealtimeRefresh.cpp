#include "store/MacStoreRealtimeRefresh.h"

#include "platform/async/SharedTask.h"
#include "store/MacDataStore.h"

namespace {

QCoro::Task<bool> refreshToEnd(QPointer<MacDataStore> store, QUuid owner)
{
    if (store) {
        try {
            co_await store->refreshWorkspace(owner, true);
        } catch (...) {
            // The load reports its own failures through the store's phase.
        }
    }
    co_return true;
}

} // namespace

MacStoreRealtimeRefresh::MacStoreRealtimeRefresh(MacDataStore &store,
                                                 std::shared_ptr<zelvor::async::TimerSource> timers, QObject *parent)
    : QObject(parent), m_store(&store), m_debounce(realtimeDebounce, std::move(timers))
{
    connect(&m_debounce, &zelvor::async::Debouncer::fired, this, &MacStoreRealtimeRefresh::refreshNow);
}

void MacStoreRealtimeRefresh::schedule()
{
    if (!m_store || !m_store->ownerId())
        return;
    m_owner = m_store->ownerId();
    m_debounce.schedule();
}

void MacStoreRealtimeRefresh::cancel()
{
    m_debounce.cancel();
    m_owner.reset();
}

void MacStoreRealtimeRefresh::refreshNow()
{
    const std::optional<QUuid> owner = std::exchange(m_owner, std::nullopt);
    if (!owner || !m_store)
        return;
    // Not kept: the refresh entry owns the load it starts, and a later reset cancels that.
    zelvor::async::SharedTask<bool>::start(refreshToEnd(m_store, *owner));
}

#include "moc_MacStoreRealtimeRefresh.cpp"
