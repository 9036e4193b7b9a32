#include "store/MacDataStore.h"

#include "platform/async/RunToEnd.h"

#include <QtCore/QPointer>

using zelvor::async::runToEnd;

QCoro::Task<> MacDataStore::refreshWorkspace(QUuid user, bool force)
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!signedIn || *signedIn != user)
        co_return;

    if (!ownsStore(user)) {
        const bool hadOwner = ownerId.has_value();
        resetWorkspaceState();
        ownerId = user;
        projectMutations.resetForOwner(user);
        projectSectionMutations.resetForOwner(user);
        if (hadOwner)
            enqueueCachePurge();
    } else if (!force && m_phase.is(Phase::ready) && !isFromDisk) {
        co_return;
    }

    QPointer<MacDataStore> self(this);
    if (loadTask) {
        if (force)
            forceReloadAfterCurrentLoad = true;
        const auto running = *loadTask;
        co_await running.result();
        co_return;
    }

    if (!m_phase.is(Phase::ready))
        setPhase(Phase{Phase::loading, {}});
    const quint64 generation = loadGeneration;
    loadCancellation = std::make_unique<zelvor::async::CancellationSource>();
    const auto started = zelvor::async::SharedTask<bool>::start(runLoad(user, loadCancellation->token()));
    loadTask = started;
    co_await started.result();
    if (!self || loadGeneration != generation)
        co_return;
    loadTask.reset();
    loadCancellation.reset();
    if (forceReloadAfterCurrentLoad && ownsStore(user)) {
        forceReloadAfterCurrentLoad = false;
        co_await refreshWorkspace(user, true);
    }
}

QCoro::Task<bool> MacDataStore::runLoad(QUuid user, zelvor::async::CancellationToken token)
{
    // The load body holds the store itself and checks it after each of its waits.
    if (m_hooks.loadWorkspace)
        // The load reports its failures through the phase; none escapes to the awaiting refreshes.
        co_await runToEnd(m_hooks.loadWorkspace(*this, user, std::move(token)));
    co_return true;
}

QCoro::Task<> MacDataStore::refreshCompleted(QUuid projectId, QUuid user)
{
    if (!ownsStore(user) || !knownProjectIds.contains(projectId) || completedByProject.contains(projectId))
        co_return;
    if (const auto running = completedTasks.constFind(projectId); running != completedTasks.cend()) {
        const auto shared = *running;
        co_await shared.result();
        co_return;
    }
    QPointer<MacDataStore> self(this);
    QCoro::Task<> body = m_hooks.fetchCompletedProjectTasks
        ? m_hooks.fetchCompletedProjectTasks(*this, projectId, user)
        : []() -> QCoro::Task<> { co_return; }();
    const auto fetch = zelvor::async::SharedTask<bool>::start(runToEnd(std::move(body)));
    completedTasks.insert(projectId, fetch);
    co_await fetch.result();
    if (self && completedTasks.value(projectId) == fetch)
        completedTasks.remove(projectId);
}
