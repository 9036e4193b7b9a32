/*
 * Keeps the store's activity feed current from realtime row events. An upsert places the row by
 * creation time, newest first. It replaces any held row with the same id and trims the list to
 * maximumRows. A delete asks the store to drop the row. Both are ignored unless the store still
 * exists, has an owner, is in the ready phase and has loaded its feeds. When a placement actually
 * changes the list, the row's author is passed to the profile prefetch callback.
 */
#include "store/MacStoreActivityFeed.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

#include <limits>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// A row with no creation time counts as the oldest possible, so it sinks to the end of the feed.
qint64 orderingTime(const ActivityEvent &row)
{
    return row.createdAt ? row.createdAt->micros() : std::numeric_limits<qint64>::min();
}

} // namespace

MacStoreActivityFeed::MacStoreActivityFeed(MacDataStore &store, PrefetchProfiles prefetchProfiles)
    : m_store(&store), m_prefetchProfiles(std::move(prefetchProfiles))
{
}

bool MacStoreActivityFeed::acceptsEvents() const
{
    return m_store && m_store->ownerId() && m_store->phase().is(MacDataStore::Phase::ready)
        && m_store->state().feedsReady;
}

void MacStoreActivityFeed::handleUpserted(const ActivityEvent &row)
{
    if (acceptsEvents())
        insertRealtimeActivity(row);
}

void MacStoreActivityFeed::handleDeleted(const QUuid &rowId)
{
    if (acceptsEvents())
        removeRealtimeActivity(rowId);
}

void MacStoreActivityFeed::insertRealtimeActivity(const ActivityEvent &row)
{
    if (!m_store || !row.id)
        return;
    const qint64 time = orderingTime(row);
    QList<ActivityEvent> merged = m_store->state().activity;
    merged.removeIf([&](const ActivityEvent &held) { return held.id == row.id; });
    // Starting at the end means a row older than every held one is appended. The loop stops at the
    // first held row that is strictly older, so a row lands after any held rows with the same
    // time. For example, held times 9, 7, 5 and a new 7 give position 2.
    qsizetype position = merged.size();
    for (qsizetype index = 0; index < merged.size(); ++index) {
        if (orderingTime(merged.at(index)) < time) {
            position = index;
            break;
        }
    }
    merged.insert(position, row);
    // If the new row is placed at position 100, this cut removes it again.
    if (merged.size() > maximumRows)
        merged.resize(maximumRows);
    // When the result equals the held list, for example a repeated identical upsert or a row
    // trimmed right away, the store write, the log and the prefetch are all skipped.
    if (merged == m_store->state().activity)
        return;

    m_store->applyActivity(merged, *row.id);
    qCDebug(AppLog::activityLog()).noquote() << formatLogMessage(
        u"macOS store activity realtime %{public}s on %{public}s, placed at %{public}ld of %{public}ld",
        {row.action, row.targetName, QString::number(position), QString::number(merged.size())});
    if (m_prefetchProfiles)
        m_prefetchProfiles({row.userId});
}

void MacStoreActivityFeed::removeRealtimeActivity(const QUuid &rowId)
{
    if (!m_store)
        return;
    // The store reports whether it held the row; for an unknown id there is nothing to log.
    if (!m_store->removeActivity(rowId))
        return;
    qCDebug(AppLog::activityLog()).noquote()
        << formatLogMessage(u"macOS store activity realtime delete %{public}s, now %{public}ld row(s)",
                            {UuidText::upper(rowId), QString::number(m_store->state().activity.size())});
}
