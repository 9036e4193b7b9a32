/*
 * Runs on-demand per-project reads and writes each answer into the store only while it is still
 * current. Concurrent comment requests for one project share a single read held in
 * m_commentFetches. Each read captures m_generation, so cancelAll voids answers still in flight. A
 * completed-task read first warms the directory, then hands the list to the store.
 */
#include "store/MacStoreProjectFetches.h"

#include "platform/async/RunToEnd.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"

using zelvor::async::runToEnd;

MacStoreProjectFetches::MacStoreProjectFetches(MacDataStore &store, MacStoreRepositories &repositories,
                                               DirectoryStore *directory, QObject *parent)
    : QObject(parent), m_store(&store), m_repositories(repositories), m_directory(directory)
{
}

void MacStoreProjectFetches::cancelAll()
{
    // Bumping the generation voids the running reads without stopping them, because each one
    // compares its captured value when it returns.
    ++m_generation;
    // Clearing the map makes the next request start a fresh read instead of joining a voided one.
    m_commentFetches.clear();
}

bool MacStoreProjectFetches::isCurrent(const QUuid &projectId, const QUuid &user, quint64 generation) const
{
    return m_store && generation == m_generation && m_store->ownerId() == user
        && m_store->state().knownProjectIds.contains(projectId);
}

QCoro::Task<> MacStoreProjectFetches::refreshComments(QUuid projectId, QUuid user)
{
    if (!m_store || m_store->ownerId() != user || !m_store->state().knownProjectIds.contains(projectId))
        co_return;
    // If a read for this project is already running, it is awaited instead of starting a second
    // one; the joining call writes nothing itself.
    if (const auto running = m_commentFetches.constFind(projectId); running != m_commentFetches.cend()) {
        const auto joined = *running;
        co_await joined.result();
        co_return;
    }
    QPointer<MacStoreProjectFetches> self(this);
    // A failed read changes nothing; the next request tries again.
    const auto fetch = zelvor::async::SharedTask<bool>::start(runToEnd(loadComments(projectId, user, m_generation)));
    m_commentFetches.insert(projectId, fetch);
    co_await fetch.result();
    // The entry is removed only if it still belongs to this read; after cancelAll cleared the map,
    // a newer read for the project may hold the slot.
    if (self && m_commentFetches.value(projectId) == fetch)
        m_commentFetches.remove(projectId);
}

QCoro::Task<> MacStoreProjectFetches::loadComments(QUuid projectId, QUuid user, quint64 generation)
{
    QPointer<MacStoreProjectFetches> self(this);
    QList<Comment> comments = co_await m_repositories.commentsRepo.fetchComments(projectId, commentLimit);
    // self guards against this object being destroyed during the await, before isCurrent reads its
    // members.
    if (!self || !isCurrent(projectId, user, generation))
        co_return;
    m_store->applyProjectComments(projectId, comments);
}

QCoro::Task<> MacStoreProjectFetches::loadCompletedTasks(QUuid projectId, QUuid user)
{
    QPointer<MacStoreProjectFetches> self(this);
    const quint64 generation = m_generation;
    const QList<TaskItem> tasks = co_await m_repositories.tasksRepo.fetchTasks(projectId);
    if (!self || !isCurrent(projectId, user, generation))
        co_return;
    QList<TaskItem> completed;
    QList<QUuid> completedIds;
    for (const TaskItem &task : tasks) {
        // A task with no completion flag counts as open.
        if (task.isCompleted.value_or(false)) {
            completed.append(task);
            completedIds.append(task.id);
        }
    }
    QPointer<DirectoryStore> directory(m_directory);
    if (directory) {
        // The list arrives once the directory knows its people.
        auto counts =
            zelvor::async::SharedTask<bool>::start(runToEnd(directory->refreshStatusUpdateCounts(completedIds)));
        auto actors = zelvor::async::SharedTask<bool>::start(runToEnd(directory->prefetchCompletionActors(completed)));
        // Both directory reads start before either is awaited, so they run side by side.
        co_await counts.result();
        co_await actors.result();
    }
    // Checked again because the directory awaits give the owner, the generation or the known
    // projects another chance to change.
    if (!self || !isCurrent(projectId, user, generation))
        co_return;
    m_store->applyCompletedProjectTasks(projectId, completed);
}

#include "moc_MacStoreProjectFetches.cpp"
