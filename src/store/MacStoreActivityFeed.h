#pragma once

#include "models/ActivityEvent.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>

class MacDataStore;

// Merges live activity-log rows into the store's activity feed, newest first and at most 100
// rows, once the feeds have been loaded; earlier rows are left to the next feed load.
// GUI thread only.
class MacStoreActivityFeed final {
public:
    static constexpr qsizetype maximumRows = 100;
    using PrefetchProfiles = std::function<void(const QSet<QUuid> &)>;

    MacStoreActivityFeed(MacDataStore &store, PrefetchProfiles prefetchProfiles);

    void handleUpserted(const ActivityEvent &row);
    void handleDeleted(const QUuid &rowId);

    void insertRealtimeActivity(const ActivityEvent &row);
    void removeRealtimeActivity(const QUuid &rowId);

private:
    bool acceptsEvents() const;

    QPointer<MacDataStore> m_store;
    PrefetchProfiles m_prefetchProfiles;
};
