#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "platform/foundation/Timestamp.h"
#include "store/TaskStoreSnapshot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>

// How a page model reads and writes the workspace store's tasks without holding the store.
// Every closure is bound to the user the bundle was built for: a bundle left over from a former
// account reads an empty snapshot and its writes are refused, so a late edit of one account
// never lands in the next account's workspace or disk cache. Main thread only.
struct TaskStoreSource {
    std::function<TaskStoreSnapshot()> snapshot;
    std::function<QCoro::Task<>(bool force)> refresh;
    std::function<QCoro::Task<>(QUuid projectId)> refreshCompleted;
    std::function<void(const TaskItem &task)> upsert;
    std::function<void(const QSet<QUuid> &taskIds)> remove;
    std::function<void(const QSet<QUuid> &taskIds, Timestamp seenAt)> markSeen;
    std::function<void(const QList<TaskPipelineRank> &ranks)> syncRanks;
    std::function<void(const QList<TaskPipelineWorking> &marks)> syncWorking;
};
