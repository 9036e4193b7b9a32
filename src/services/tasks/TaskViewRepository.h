#pragma once

#include "models/TaskView.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// The one way to "task_views": when a user last read each task's updates. Stateless; GUI thread.
class TaskViewRepository {
public:
    explicit TaskViewRepository(zelvor::backend::BackendClient &client);

    QCoro::Task<QList<TaskView>> fetchViews(QUuid userId, QList<QUuid> taskIds);
    // Overwrites any earlier mark of the same user and task, even with an earlier time.
    QCoro::Task<> markRead(QUuid userId, QList<QUuid> taskIds, Timestamp readAt);

private:
    zelvor::backend::BackendClient &m_client;
};
