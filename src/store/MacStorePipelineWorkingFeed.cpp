#include "store/MacStorePipelineWorkingFeed.h"

#include "store/MacDataStore.h"

MacStorePipelineWorkingFeed::MacStorePipelineWorkingFeed(MacDataStore &store) : m_store(&store) {}

bool MacStorePipelineWorkingFeed::acceptsEvents() const
{
    return m_store && m_store->ownerId && m_store->phase().is(MacDataStore::Phase::ready)
        && m_store->pipelineWorkingReady;
}

void MacStorePipelineWorkingFeed::handleDeleted(const QUuid &taskId, const QUuid &userId)
{
    if (!acceptsEvents())
        return;
    const auto sameUser = [&](const TaskPipelineWorking &held) { return held.userId == userId; };
    if (m_store->pipelineWorking.removeKeyWhere(taskId, sameUser) == 0)
        return;
    noteChange();
}

void MacStorePipelineWorkingFeed::handleUpserted(const TaskPipelineWorking &row)
{
    if (!acceptsEvents() || !m_store->activeTasks.containsKey(row.taskId))
        return;
    bool ranked = false;
    m_store->ranks.forEachWithKey(row.taskId, [&](const TaskPipelineRank &rank) { ranked = ranked || rank.userId == row.userId; });
    if (!ranked)
        return;
    m_store->pipelineWorking.removeKeyWhere(row.taskId, [&](const TaskPipelineWorking &held) { return held.userId == row.userId; });
    m_store->pipelineWorking.append(row);
    noteChange();
}

void MacStorePipelineWorkingFeed::noteChange()
{
    m_store->bumpRevision();
    if (m_store->hooks().scheduleCacheSave)
        m_store->hooks().scheduleCacheSave(*m_store);
}
