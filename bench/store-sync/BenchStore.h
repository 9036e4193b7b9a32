#pragma once

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>

namespace zelvor::backend {
class BackendClient;
}

// A workspace store assembled as the application assembles it, over one signed-in client: the
// people directory, the repositories, the store and its loading and realtime half, with a disk
// cache that keeps nothing.
class BenchStore {
public:
    // The counters are the workspace realtime channel's, when realtime is followed.
    BenchStore(zelvor::backend::BackendClient &client, QUuid user, std::function<quint64()> authorizationEpoch = {},
               std::function<quint64()> workingRevision = {});

    // Loads the whole workspace; throws unless the store ends ready. Returns the milliseconds from
    // the call to the revision bump that publishes the ready phase; the feed and directory
    // look-ups that the store starts after that are not counted.
    double load();
    // Runs the event loop until the feeds and directory look-ups the load started have ended,
    // so they are not counted in the next measurement.
    void settle();

    MacDataStore &store() { return *m_store; }
    MacStoreSync &sync() { return *m_sync; }

private:
    QUuid m_user;
    DirectoryStore m_directory;
    MacStoreRepositories m_repositories;
    std::unique_ptr<MacDataStore> m_store;
    std::unique_ptr<MacStoreSync> m_sync;
};
