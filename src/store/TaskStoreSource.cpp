/*
 * Forwards a page model's reads and writes to the workspace store, tagging each with the owner
 * this handle was made for. The store is held through a QPointer that every call checks first:
 * once the store is destroyed, reads fall back to an empty snapshot or list and writes do nothing.
 * Refreshes run in free coroutines that take the pointer and owner by value. Access revocation is
 * relayed per owner through a filtered signal connection.
 */
#include "store/TaskStoreSource.h"

#include "store/MacDataStore.h"

namespace {

// The coroutine frames own their arguments rather than pointing into a handle that its holder
// may replace or drop while the work is suspended.
QCoro::Task<> refreshWorkspaceOf(QPointer<MacDataStore> store, QUuid owner, bool force)
{
    // If the store is already gone when the coroutine starts, the task finishes at once without
    // doing any work.
    if (store)
        co_await store->refreshWorkspace(owner, force);
}

QCoro::Task<> refreshCompletedOf(QPointer<MacDataStore> store, QUuid owner, QUuid projectId)
{
    // The store's refreshCompleted takes the project before the owner, the reverse of this
    // helper's parameters.
    if (store)
        co_await store->refreshCompleted(projectId, owner);
}

} // namespace

TaskStoreSource::TaskStoreSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

TaskStoreSnapshot TaskStoreSource::snapshot() const
{
    return m_store ? m_store->snapshotForOwner(m_owner) : TaskStoreSnapshot::empty();
}

QList<TaskItem> TaskStoreSource::activeTasksWithId(const QUuid &taskId) const
{
    return m_store ? m_store->activeTasksWithId(taskId, m_owner) : QList<TaskItem>();
}

QCoro::Task<> TaskStoreSource::refresh(bool force) const
{
    // Hands copies of the pointer and owner to the coroutine frame rather than this, so the work
    // does not depend on this handle staying alive.
    return refreshWorkspaceOf(m_store, m_owner, force);
}

QCoro::Task<> TaskStoreSource::refreshCompleted(const QUuid &projectId) const
{
    return refreshCompletedOf(m_store, m_owner, projectId);
}

void TaskStoreSource::upsert(const TaskItem &task) const
{
    if (m_store)
        m_store->upsertTask(task, m_owner);
}

void TaskStoreSource::remove(const QSet<QUuid> &taskIds) const
{
    if (m_store)
        m_store->removeTasks(taskIds, m_owner);
}

void TaskStoreSource::markSeen(const QSet<QUuid> &taskIds, Timestamp seenAt) const
{
    if (m_store)
        m_store->markTasksSeen(taskIds, seenAt, m_owner);
}

void TaskStoreSource::restoreSeen(const QSet<QUuid> &taskIds, const QList<TaskView> &before) const
{
    if (m_store)
        m_store->restoreTasksSeen(taskIds, before, m_owner);
}

void TaskStoreSource::syncRanks(const QList<TaskPipelineRank> &ranks) const
{
    if (m_store)
        m_store->syncRanks(ranks, m_owner);
}

void TaskStoreSource::syncWorking(const QList<TaskPipelineWorking> &marks) const
{
    if (m_store)
        m_store->syncWorking(marks, m_owner);
}

QMetaObject::Connection TaskStoreSource::onAccessRevoked(QObject *context, std::function<void()> handler) const
{
    // Without a store, a default Connection is returned, which connects nothing.
    if (!m_store)
        return {};
    // The store's signal carries the revoked user. The lambda captures copies of the owner and
    // handler, and calls the handler only for this handle's owner; Qt drops the connection when
    // context or the store is destroyed.
    return QObject::connect(m_store.data(), &MacDataStore::accessRevoked, context,
                            [owner = m_owner, handler = std::move(handler)](const QUuid &revoked) {
                                if (revoked == owner)
                                    handler();
                            });
}
