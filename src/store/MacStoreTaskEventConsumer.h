#pragma once

#include "models/TaskItem.h"
#include "platform/async/SharedTask.h"
#include "store/MacTaskEventActions.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <deque>
#include <functional>
#include <optional>

class MacDataStore;

// Applies the workspace channel's task events to the store, one at a time in arrival order:
// task rows and deletions at once, a reconcile request as a debounced full refresh, and the
// loss of the user's access as a full teardown (data, ledgers, disk cache) followed by one
// forced reload. No further event is handled while that teardown and reload run. GUI thread.
class MacStoreTaskEventConsumer final : public QObject {
    Q_OBJECT
public:
    // `actions` must outlive the consumer.
    MacStoreTaskEventConsumer(MacDataStore &store, MacTaskEventActions &actions, QObject *parent = nullptr);

    void taskUpserted(const TaskItem &task);
    void taskDeleted(const QUuid &taskId);
    void authorizationInvalidated();
    void reconcileRequested();

    // Events queued and not yet handled, the running one included.
    int pendingCount() const { return static_cast<int>(m_queue.size()) + (m_draining ? 1 : 0); }
    // Ends once every event queued so far has been handled.
    QCoro::Task<> whenIdle();

    QCoro::Task<> handleAuthorizationRevoked(QUuid owner);

private:
    using Handler = std::function<QCoro::Task<>()>;

    void enqueue(Handler handler);
    QCoro::Task<bool> drain();
    void applyUpsert(const TaskItem &task);
    void applyDelete(const QUuid &taskId);
    void applyReconcileRequest();

    QPointer<MacDataStore> m_store;
    MacTaskEventActions &m_actions;
    std::deque<Handler> m_queue;
    bool m_draining = false;
    std::optional<zelvor::async::SharedTask<bool>> m_drainTask;
};
