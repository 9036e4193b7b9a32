/*
 * Forwards live working-mark events to the store only once it has an owner, is ready and has
 * loaded its working rows; an upsert also needs a held open task that the mark's own user has
 * ranked.
 */
#include "store/MacStorePipelineWorkingFeed.h"

#include "store/MacDataStore.h"

MacStorePipelineWorkingFeed::MacStorePipelineWorkingFeed(MacDataStore &store) : m_store(&store)
{
}

bool MacStorePipelineWorkingFeed::acceptsEvents() const
{
    return m_store && m_store->ownerId() && m_store->phase().is(MacDataStore::Phase::ready)
        && m_store->state().pipelineWorkingReady;
}

void MacStorePipelineWorkingFeed::handleDeleted(const QUuid &taskId, const QUuid &userId)
{
    if (acceptsEvents())
        m_store->removeWorkingMark(taskId, userId);
}

void MacStorePipelineWorkingFeed::handleUpserted(const TaskPipelineWorking &row)
{
    if (!acceptsEvents() || !m_store->state().activeTasks.containsKey(row.taskId))
        return;
    bool ranked = false;
    // Any rank row for this task by the mark's user is enough; rows by other people alone drop the
    // mark.
    m_store->state().ranks.forEachWithKey(
        row.taskId, [&](const TaskPipelineRank &rank) { ranked = ranked || rank.userId == row.userId; });
    if (ranked)
        m_store->upsertWorkingMark(row);
}
