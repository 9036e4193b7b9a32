#include "store/MacStoreRankRefresh.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "store/MacDataStore.h"

using zelvor::async::runToEnd;

MacStoreRankRefresh::MacStoreRankRefresh(MacDataStore &store, FetchRanks fetchRanks,
                                         std::shared_ptr<zelvor::async::TimerSource> timers, QObject *parent)
    : QObject(parent), m_store(&store), m_fetchRanks(std::move(fetchRanks)),
      m_debounce(realtimeDebounce, std::move(timers))
{
    connect(&m_debounce, &zelvor::async::Debouncer::fired, this, &MacStoreRankRefresh::fetchNow);
}

void MacStoreRankRefresh::schedule()
{
    ++m_generation;
    m_debounce.schedule();
}

void MacStoreRankRefresh::cancel()
{
    ++m_generation;
    m_debounce.cancel();
}

bool MacStoreRankRefresh::isCurrent(const QUuid &owner, quint64 generation) const
{
    return m_store && generation == m_generation && m_store->ownerId() == owner
        && m_store->phase().is(MacDataStore::Phase::ready) && !m_store->state().authorizationInvalidated;
}

void MacStoreRankRefresh::fetchNow()
{
    if (!m_store || !m_store->ownerId() || !m_fetchRanks)
        return;
    // A failed refetch leaves the held ranks as they are; the next load brings them back.
    zelvor::async::SharedTask<bool>::start(runToEnd(fetchAndApply(*m_store->ownerId(), m_generation)));
}

QCoro::Task<> MacStoreRankRefresh::fetchAndApply(QUuid owner, quint64 generation)
{
    QPointer<MacStoreRankRefresh> self(this);
    QList<TaskPipelineRank> fetched;
    try {
        fetched = co_await m_fetchRanks();
    } catch (...) {
        if (self)
            emit self->finished();
        throw;
    }
    if (!self)
        co_return;
    // The answer may belong to a workspace that was reset, revoked or handed to someone else
    // while it was in flight, or a newer refetch may be under way.
    if (isCurrent(owner, generation))
        m_store->applyFetchedRanks(fetched);
    emit finished();
}

#include "moc_MacStoreRankRefresh.cpp"
