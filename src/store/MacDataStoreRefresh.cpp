/*
 * Runs workspace loads, completed-task fetches and comment refreshes through the attached sync
 * hooks. refreshWorkspace keeps one shared load: later callers await it, and a forced call made
 * during a load asks for one more load afterwards. A QPointer and the load generation let a
 * resumed coroutine tell whether the store is gone or its load was replaced. Completed-task
 * fetches are shared per project in the same way.
 */
#include "store/MacDataStore.h"

#include "platform/async/RunToEnd.h"

#include <QtCore/QPointer>

using zelvor::async::runToEnd;

QCoro::Task<> MacDataStore::refreshWorkspace(QUuid user, bool force)
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    // Only the signed-in user may refresh.
    if (!signedIn || *signedIn != user)
        co_return;

    if (!ownsStore(user)) {
        takeOwnership(user);
    } else if (!force && m_phase.is(Phase::ready) && !m_state.isFromDisk) {
        co_return;
    }

    QPointer<MacDataStore> self(this);
    if (m_loads.loadTask) {
        if (force)
            m_loads.forceReloadAfterCurrentLoad = true;
        // The shared task is copied before the wait, because the member is reset when the load
        // finishes.
        const auto running = *m_loads.loadTask;
        co_await running.result();
        co_return;
    }

    if (!m_phase.is(Phase::ready))
        setPhase(Phase{Phase::loading, {}});
    // If the generation differs after the wait, another load owns the bookkeeping, so this call
    // leaves it alone.
    const quint64 generation = m_loads.loadGeneration;
    m_loads.loadCancellation = std::make_unique<zelvor::async::CancellationSource>();
    const auto started = zelvor::async::SharedTask<bool>::start(runLoad(user, m_loads.loadCancellation->token()));
    m_loads.loadTask = started;
    co_await started.result();
    if (!self || m_loads.loadGeneration != generation)
        co_return;
    m_loads.loadTask.reset();
    m_loads.loadCancellation.reset();
    // The pending force is consumed once, and the follow-up load runs only while the user still
    // owns the store.
    if (m_loads.forceReloadAfterCurrentLoad && ownsStore(user)) {
        m_loads.forceReloadAfterCurrentLoad = false;
        co_await refreshWorkspace(user, true);
    }
}

QCoro::Task<bool> MacDataStore::runLoad(QUuid user, zelvor::async::CancellationToken token)
{
    // The load body holds the store itself and checks it after each of its waits.
    if (m_sync)
        // The load reports its failures through the phase; none escapes to the awaiting refreshes.
        co_await runToEnd(m_sync->loadWorkspace(user, std::move(token)));
    co_return true;
}

QCoro::Task<> MacDataStore::refreshCompleted(QUuid projectId, QUuid user)
{
    // The fetch is skipped for projects the store does not know or has already fetched.
    if (!ownsStore(user) || !m_state.knownProjectIds.contains(projectId)
        || m_state.completedByProject.contains(projectId))
        co_return;
    if (const auto running = m_loads.completedTasks.constFind(projectId); running != m_loads.completedTasks.cend()) {
        const auto shared = *running;
        co_await shared.result();
        co_return;
    }
    QPointer<MacDataStore> self(this);
    QCoro::Task<> body =
        m_sync ? m_sync->fetchCompletedProjectTasks(projectId, user) : []() -> QCoro::Task<> { co_return; }();
    const auto fetch = zelvor::async::SharedTask<bool>::start(runToEnd(std::move(body)));
    m_loads.completedTasks.insert(projectId, fetch);
    co_await fetch.result();
    // The entry is removed only if it is still this fetch, so a newer fetch for the project stays
    // registered.
    if (self && m_loads.completedTasks.value(projectId) == fetch)
        m_loads.completedTasks.remove(projectId);
}

QCoro::Task<> MacDataStore::refreshComments(QUuid projectId, QUuid user)
{
    if (m_sync)
        co_await m_sync->refreshComments(projectId, user);
}
