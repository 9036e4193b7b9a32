#pragma once

#include "models/ActivityEvent.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Reads "activity_log", newest first. Which rows a user sees is the backend's decision. A row
// that cannot be read fails the whole read. GUI thread.
class ActivityRepository {
public:
    explicit ActivityRepository(zelvor::backend::BackendClient &client);

    // The `limit` newest rows of every target type.
    QCoro::Task<QList<ActivityEvent>> fetchRecent(int limit);
    // The `limit` newest rows about one task (target type "task" only).
    QCoro::Task<QList<ActivityEvent>> fetchForTask(QUuid taskId, int limit);

private:
    zelvor::backend::BackendClient &m_client;
};
