#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "platform/foundation/Timestamp.h"
#include "store/TaskStoreSnapshot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>

class MacDataStore;
class QObject;

// How a page model reads and writes the workspace store's tasks without holding the store.
// Bound to the user it was made for: a handle left over from a former account reads an empty
// snapshot and its writes are refused, so a late edit of one account never lands in the next
// account's workspace or disk cache. Holds the store weakly: once the store is gone, reads are
// empty and writes do nothing. Main thread only.
class TaskStoreSource {
public:
    TaskStoreSource(MacDataStore &store, const QUuid &owner);

    TaskStoreSnapshot snapshot() const;
    // The open team tasks with the id that snapshot() lists, looked up by key.
    QList<TaskItem> activeTasksWithId(const QUuid &taskId) const;
    // The returned work holds what it needs itself: it may outlive this handle and its page.
    QCoro::Task<> refresh(bool force) const;
    QCoro::Task<> refreshCompleted(const QUuid &projectId) const;
    void upsert(const TaskItem &task) const;
    void remove(const QSet<QUuid> &taskIds) const;
    void markSeen(const QSet<QUuid> &taskIds, Timestamp seenAt) const;
    void restoreSeen(const QSet<QUuid> &taskIds, const QList<TaskView> &before) const;
    void syncRanks(const QList<TaskPipelineRank> &ranks) const;
    void syncWorking(const QList<TaskPipelineWorking> &marks) const;
    // Runs `handler` each time the store withdraws this handle's owner's access, for as long as
    // `context` and the store live; the connection lets its holder stop earlier.
    QMetaObject::Connection onAccessRevoked(QObject *context, std::function<void()> handler) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
