#pragma once

#include "platform/async/CancellationSource.h"
#include "platform/async/SharedTask.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

// The store's running loads: the one workspace load and what joins it, and the per-project
// completed-task reads. A generation tells a load's end apart from a later one's.
struct MacStoreLoadBookkeeping {
    std::optional<zelvor::async::SharedTask<bool>> loadTask;
    std::unique_ptr<zelvor::async::CancellationSource> loadCancellation;
    bool forceReloadAfterCurrentLoad = false;
    quint64 loadGeneration = 0;
    QHash<QUuid, zelvor::async::SharedTask<bool>> completedTasks;

    // Cancels the running load; its end then finds a newer generation and touches nothing.
    void cancelLoad()
    {
        ++loadGeneration;
        if (loadCancellation)
            loadCancellation->cancel();
        loadTask.reset();
        loadCancellation.reset();
        forceReloadAfterCurrentLoad = false;
    }

    // Cancels the load and forgets the completed-task reads, so the next request reads again.
    void cancelAll()
    {
        cancelLoad();
        completedTasks.clear();
    }

    // Forgets the completed-task reads of projects no longer known.
    void keepCompletedReadsOf(const QSet<QUuid> &projectIds)
    {
        completedTasks.removeIf([&](const auto &read) { return !projectIds.contains(read.key()); });
    }
};
