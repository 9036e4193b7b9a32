/*
 * Turns each task event into a handler on a queue and runs the handlers one after another in a
 * single drain coroutine. The drain starts when a handler arrives while none is running and ends
 * when the queue empties. Handlers for upserts, deletes and reconcile requests do their work at
 * once and return an already finished task. For lost access, the handler returns the teardown
 * coroutine, so the drain waits for it before taking the next handler. Upserts, deletes and
 * reconcile requests are applied only while the store has an owner and is in the ready phase;
 * otherwise they are dropped.
 */
#include "store/MacStoreTaskEventConsumer.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

void log(QStringView pattern, const QStringList &arguments)
{
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(pattern, arguments);
}

// An already finished task, returned by handlers whose work is done synchronously.
QCoro::Task<> ready()
{
    co_return;
}

} // namespace

MacStoreTaskEventConsumer::MacStoreTaskEventConsumer(MacDataStore &store, MacTaskEventActions &actions, QObject *parent)
    : QObject(parent), m_store(&store), m_actions(actions)
{
}

void MacStoreTaskEventConsumer::taskUpserted(const TaskItem &task)
{
    // The task is captured by value, so the queued handler does not rely on the caller's copy.
    enqueue([this, task] {
        applyUpsert(task);
        return ready();
    });
}

void MacStoreTaskEventConsumer::taskDeleted(const QUuid &taskId)
{
    enqueue([this, taskId] {
        applyDelete(taskId);
        return ready();
    });
}

void MacStoreTaskEventConsumer::reconcileRequested()
{
    enqueue([this] {
        applyReconcileRequest();
        return ready();
    });
}

void MacStoreTaskEventConsumer::authorizationInvalidated()
{
    enqueue([this]() -> QCoro::Task<> {
        // The phase does not matter: access can be withdrawn while a load runs or after one failed.
        if (m_store && m_store->ownerId())
            return handleAuthorizationRevoked(*m_store->ownerId());
        return ready();
    });
}

void MacStoreTaskEventConsumer::enqueue(Handler handler)
{
    m_queue.push_back(std::move(handler));
    // Only one drain runs at a time; a handler queued while it runs is picked up by that drain's
    // loop.
    if (!m_draining) {
        m_draining = true;
        m_drainTask = zelvor::async::SharedTask<bool>::start(drain());
    }
}

QCoro::Task<bool> MacStoreTaskEventConsumer::drain()
{
    QPointer<MacStoreTaskEventConsumer> self(this);
    // The queue is checked again after each await, so handlers queued meanwhile run in the same
    // drain. If the consumer is destroyed during an await, the loop stops without touching
    // members.
    while (self && !m_queue.empty()) {
        Handler next = std::move(m_queue.front());
        m_queue.pop_front();
        try {
            co_await next();
        } catch (...) {
            // A handler's own failures end in the store's phase; the stream goes on.
        }
    }
    // Cleared only while the consumer still exists.
    if (self)
        m_draining = false;
    co_return true;
}

QCoro::Task<> MacStoreTaskEventConsumer::whenIdle()
{
    // Waits again if a new drain started while waiting, which happens when events arrive after the
    // previous drain emptied its queue.
    while (m_draining && m_drainTask) {
        const auto running = *m_drainTask;
        co_await running.result();
    }
}

void MacStoreTaskEventConsumer::applyUpsert(const TaskItem &task)
{
    if (!m_store || !m_store->ownerId() || !m_store->phase().is(MacDataStore::Phase::ready))
        return;
    // The held position is read before the upsert so that a change schedules a rank refresh. For
    // example, held 2.0 and incoming 3.0 refreshes, while 2.0 and 2.0 does not. A task that was
    // not held counts as having no position.
    std::optional<double> heldPosition;
    if (const TaskItem *held = m_store->state().activeTasks.findKey(task.id))
        heldPosition = held->pipelinePosition;
    m_store->upsertTask(task);
    log(u"macOS store realtime upsert %{public}s, completed %{public}s, now %{public}ld active / %{public}ld focus",
        {UuidText::upper(task.id), task.isCompleted.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"),
         QString::number(m_store->state().activeTasks.size()), QString::number(m_store->state().focusTasks.size())});
    if (heldPosition != task.pipelinePosition)
        m_actions.scheduleRankRefresh();
}

void MacStoreTaskEventConsumer::applyDelete(const QUuid &taskId)
{
    if (!m_store || !m_store->ownerId() || !m_store->phase().is(MacDataStore::Phase::ready))
        return;
    m_store->removeTasks({taskId});
    log(u"macOS store realtime delete %{public}s, now %{public}ld active",
        {UuidText::upper(taskId), QString::number(m_store->state().activeTasks.size())});
}

void MacStoreTaskEventConsumer::applyReconcileRequest()
{
    if (!m_store || !m_store->ownerId() || !m_store->phase().is(MacDataStore::Phase::ready))
        return;
    log(u"macOS store realtime reconcile requested, scheduling a full refresh", {});
    m_actions.scheduleRealtimeRefresh();
}

QCoro::Task<> MacStoreTaskEventConsumer::handleAuthorizationRevoked(QUuid owner)
{
    QPointer<MacDataStore> store(m_store);
    QPointer<MacStoreTaskEventConsumer> self(this);
    if (!store)
        co_return;

    // Work that could still write the old workspace stops before access is revoked, and the disk
    // cache is purged before the forced reload.
    m_actions.cancelRealtimeRefresh();
    m_actions.cancelRankRefresh();
    m_actions.cancelBackgroundWork();
    m_actions.revokeDirectory();
    store->revokeAccess(owner);
    m_actions.clearScrollMemory();
    co_await m_actions.purgeCacheAndWait();
    // The store may have been signed out or changed owner during the purge, so only the same owner
    // gets the forced refresh.
    if (!self || !store || store->ownerId() != owner)
        co_return;
    co_await store->refreshWorkspace(owner, true);
}

#include "moc_MacStoreTaskEventConsumer.cpp"
