#pragma once

#include "models/TaskCompletionActor.h"
#include "models/TaskItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

class TaskCompletionActorFetching;

// The people who completed tasks, for one signed-in owner at a time. Unknown completers are
// fetched in chunks of 100, never twice while cached, missing or in flight; results that arrive
// after the owner changed or access was withdrawn are dropped. Lookups made before the cache may
// fetch are queued and replayed. The people directory owns it and drives it; GUI thread only.
class TaskCompletionActorCache {
public:
    static constexpr qsizetype chunkSize = 100;

    explicit TaskCompletionActorCache(TaskCompletionActorFetching &fetcher);

    QHash<QUuid, TaskCompletionActor> actorsById;
    QSet<QUuid> inflightActorIds;
    QSet<QUuid> missingActorIds;
    std::optional<QUuid> ownerId;
    quint64 generation = 0;
    bool isAuthorized = false;
    QHash<QUuid, TaskItem> pendingAuthorizationTasks;

    // False and nothing changed when `owner` is already the owner.
    bool setOwner(std::optional<QUuid> owner);
    void reset(std::optional<QUuid> owner, bool keepPending);
    // True when actorsById changed. Throws the fetcher's failure.
    QCoro::Task<bool> prefetch(QList<TaskItem> tasks);
    void finishInflight(quint64 forGeneration, std::optional<QUuid> forOwner, const QSet<QUuid> &ids);

private:
    bool isCurrent(quint64 forGeneration, const std::optional<QUuid> &forOwner) const;
    void queueForAuthorization(const QList<TaskItem> &tasks);
    bool apply(const QList<TaskCompletionActor> &received, const QSet<QUuid> &requested);

    TaskCompletionActorFetching &m_fetcher;
};
