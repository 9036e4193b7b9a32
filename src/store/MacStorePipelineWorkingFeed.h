#pragma once

#include "models/TaskPipelineWorking.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// Merges live pipeline working marks into the store: a mark is kept only for an open team task
// that the same person has ranked, as a load keeps them. Events before the first load has
// brought the working rows are dropped; that load is up to date. GUI thread only.
class MacStorePipelineWorkingFeed final {
public:
    explicit MacStorePipelineWorkingFeed(MacDataStore &store);

    void handleUpserted(const TaskPipelineWorking &row);
    void handleDeleted(const QUuid &taskId, const QUuid &userId);

private:
    bool acceptsEvents() const;

    QPointer<MacDataStore> m_store;
};
