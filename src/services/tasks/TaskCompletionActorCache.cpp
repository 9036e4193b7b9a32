/*
 * Keeps one owner's completer records and fetches the unknown ones through the fetcher. setOwner()
 * bumps generation and clears the cache, and each prefetch remembers the generation and owner it
 * started with, so late answers are applied, and in-flight marks cleared, only when both still
 * match. While the cache may not fetch, completed tasks are parked in pendingAuthorizationTasks
 * and folded into the next prefetch that may fetch.
 */
#include "services/tasks/TaskCompletionActorCache.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskCompletionActorFetching.h"

#include <algorithm>

namespace {

bool hasCompleter(const TaskItem &task)
{
    return !task.isOpen() && task.completedBy.has_value();
}

} // namespace

TaskCompletionActorCache::TaskCompletionActorCache(TaskCompletionActorFetching &fetcher) : m_fetcher(fetcher)
{
}

bool TaskCompletionActorCache::setOwner(std::optional<QUuid> owner)
{
    if (owner == ownerId)
        return false;
    // Lookups queued before the very first sign-in survive it; nothing survives a change of user.
    const bool keepPending = !ownerId && generation == 0;
    // Bumping generation makes a prefetch still awaiting its answer discard it; isAuthorized stays
    // false until set again for the new owner.
    ++generation;
    isAuthorized = false;
    reset(owner, keepPending);
    return true;
}

void TaskCompletionActorCache::reset(std::optional<QUuid> owner, bool keepPending)
{
    ownerId = owner;
    actorsById.clear();
    missingActorIds.clear();
    inflightActorIds.clear();
    if (!keepPending)
        pendingAuthorizationTasks.clear();
}

void TaskCompletionActorCache::finishInflight(quint64 forGeneration, std::optional<QUuid> forOwner,
                                              const QSet<QUuid> &ids)
{
    // A stale call is ignored because reset() already emptied inflightActorIds for the new owner.
    if (forGeneration != generation || forOwner != ownerId)
        return;
    inflightActorIds.subtract(ids);
}

bool TaskCompletionActorCache::isCurrent(quint64 forGeneration, const std::optional<QUuid> &forOwner) const
{
    return forGeneration == generation && forOwner == ownerId && isAuthorized;
}

void TaskCompletionActorCache::queueForAuthorization(const QList<TaskItem> &tasks)
{
    for (const TaskItem &task : tasks) {
        if (hasCompleter(task))
            pendingAuthorizationTasks.insert(task.id, task);
    }
}

QCoro::Task<bool> TaskCompletionActorCache::prefetch(QList<TaskItem> tasks)
{
    if (!isAuthorized || !ownerId) {
        // Tasks are parked while an owner is set without access, or before any owner was ever set;
        // after a sign-out (no owner, generation above zero) they are dropped.
        const bool signedOut = !ownerId && generation != 0;
        if (!signedOut)
            queueForAuthorization(tasks);
        co_return false;
    }
    const std::optional<QUuid> owner = ownerId;
    // Taken before any await, so a prefetch starting while this one waits does not replay the same
    // tasks.
    const QHash<QUuid, TaskItem> replay = std::exchange(pendingAuthorizationTasks, {});

    QSet<QUuid> requested;
    for (const TaskItem &task : tasks) {
        if (hasCompleter(task))
            requested.insert(*task.completedBy);
    }
    for (const TaskItem &task : replay) {
        if (hasCompleter(task))
            requested.insert(*task.completedBy);
    }
    QSet<QUuid> toFetch;
    for (const QUuid &id : requested) {
        // An id already cached, known missing or being fetched is skipped; when none is left
        // nothing is sent.
        if (!actorsById.contains(id) && !missingActorIds.contains(id) && !inflightActorIds.contains(id))
            toFetch.insert(id);
    }
    if (toFetch.isEmpty())
        co_return false;

    const quint64 fetchGeneration = generation;
    inflightActorIds.unite(toFetch);
    QList<QUuid> ordered(toFetch.begin(), toFetch.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const QUuid &a, const QUuid &b) { return UuidText::compare(a, b) < 0; });

    QList<TaskCompletionActor> received;
    try {
        // Chunks go out one after another: 250 ids are sent as 100, 100 and 50, and a failing
        // chunk abandons the rest.
        for (qsizetype start = 0; start < ordered.size(); start += chunkSize)
            received.append(co_await m_fetcher.fetchActors(ordered.mid(start, chunkSize), *owner));
    } catch (...) {
        // Parked tasks are restored only while owner, generation and access are unchanged; either
        // way the in-flight marks are cleared and the failure rethrown.
        if (isCurrent(fetchGeneration, owner)) {
            // Entries stored since the replay began are newer than the replayed ones.
            for (auto it = replay.cbegin(); it != replay.cend(); ++it) {
                if (!pendingAuthorizationTasks.contains(it.key()))
                    pendingAuthorizationTasks.insert(it.key(), it.value());
            }
        }
        finishInflight(fetchGeneration, owner, toFetch);
        throw;
    }

    bool changed = false;
    if (isCurrent(fetchGeneration, owner))
        changed = apply(received, toFetch);
    finishInflight(fetchGeneration, owner, toFetch);
    co_return changed;
}

bool TaskCompletionActorCache::apply(const QList<TaskCompletionActor> &received, const QSet<QUuid> &requested)
{
    const QHash<QUuid, TaskCompletionActor> before = actorsById;
    QList<TaskCompletionActor> usable;
    QSet<QUuid> answered;
    for (const TaskCompletionActor &actor : received) {
        // An actor counts only if it was requested and has a non-blank name: requested {A, B} with
        // A named "Ana" and B named "  " caches A and records B as missing, dropping any older
        // entry for B.
        if (!requested.contains(actor.id) || actor.name.trimmed().isEmpty())
            continue;
        usable.append(actor);
        answered.insert(actor.id);
    }
    const QSet<QUuid> missing = QSet<QUuid>(requested).subtract(answered);
    for (const QUuid &id : missing)
        actorsById.remove(id);
    for (const TaskCompletionActor &actor : usable)
        actorsById.insert(actor.id, actor);
    missingActorIds.unite(missing);
    return actorsById != before;
}
