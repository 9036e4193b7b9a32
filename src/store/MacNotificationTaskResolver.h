#pragma once

#include "models/TaskItem.h"
#include "store/MacNotificationTaskResolution.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacDataStore;

// Finds the task a notification is about for a page that must show it: asks the backend for
// the row while the user's store is ready, puts it into the store, and answers `retry` whenever
// the store is not (or no longer) ready for that user. GUI thread only.
class MacNotificationTaskResolver final {
public:
    using FetchTask = std::function<QCoro::Task<std::optional<TaskItem>>(QUuid taskId)>;

    MacNotificationTaskResolver(MacDataStore &store, FetchTask fetchTask);

    QCoro::Task<MacNotificationTaskResolution>
    resolveNotificationTask(QUuid taskId, std::optional<QUuid> expectedProjectId, QUuid user);

private:
    bool isReadyFor(const QUuid &user) const;

    QPointer<MacDataStore> m_store;
    FetchTask m_fetchTask;
};
