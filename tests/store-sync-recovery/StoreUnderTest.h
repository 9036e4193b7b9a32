#pragma once

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>
#include <memory>

namespace zelvor::backend {
class BackendClient;
}

// A workspace store with its whole loading half on one backend client, for one signed-in user.
// Its disk cache is a journal of the saves and purges asked of it, each noted with what the
// store showed when it ran.
class StoreUnderTest {
public:
    struct CacheOperation {
        bool purge = false;
        QSet<QUuid> savedProjects;      // a save's projects
        MacDataStore::Phase phaseAtRun; // the store's phase when the operation ran
        int projectsAtRun = 0;
    };
    struct Counters {
        std::function<quint64()> authorizationEpoch;
        std::function<quint64()> workingRevision;
    };

    StoreUnderTest(zelvor::backend::BackendClient &client, QUuid user, Counters counters = {});
    // Stops whatever the store still runs, so nothing outlives what it works on.
    ~StoreUnderTest();

    MacDataStore &store() { return *m_store; }
    MacStoreSync &sync() { return *m_sync; }
    DirectoryStore &directory() { return m_directory; }
    const QList<CacheOperation> &cacheOperations() const { return m_cacheOperations; }
    int scrollMemoryClears() const { return m_scrollMemoryClears; }

    // Loads for the user and waits for the feeds that follow a load; false when not ready.
    bool loadAndSettle(bool force);
    // Waits until no realtime event, load or feed refresh is left running; false if one still is.
    bool settle();

private:
    QUuid m_user;
    DirectoryStore m_directory;
    MacStoreRepositories m_repositories;
    std::unique_ptr<MacDataStore> m_store;
    std::unique_ptr<MacStoreSync> m_sync;
    QList<CacheOperation> m_cacheOperations;
    int m_scrollMemoryClears = 0;
};
