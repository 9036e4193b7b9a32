#pragma once

#include "platform/backend/BackendClient.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

// Maya signed in on the local backend with what her pages are made over, as the application
// makes them: her client, directory, notification service and task realtime channel, and a
// workspace store with its loading half and no disk cache. A Qt Quick Test's fixture holds one,
// loads the workspace, builds its page over it and lets the page go first. GUI thread.
class SignedInPageFixture {
public:
    static constexpr int eventTimeoutMs = 20'000;

    SignedInPageFixture();
    ~SignedInPageFixture();

    // Reads Maya's whole workspace into the store, then waits until the feeds that follow the
    // load have landed and the directory knows her team, so a page made next is not hydrated
    // again mid-test and offers the people a page offers.
    void loadWorkspace();
    // Stops the realtime channel and waits until no load or feed is running; called again by the
    // destructor, and by an owner that removes rows from the backend afterwards.
    void settle();

    static QUuid userId();
    std::function<std::optional<QUuid>()> currentUserId() const;
    // What a task page is made over: this client, store, directory, realtime channel and
    // notification service, with system timers.
    TaskPageEnvironment environment();

    zelvor::backend::BackendClient &client() const { return *m_client; }
    DirectoryStore &directory() { return m_directory; }
    NotificationAPIService &notifications() { return m_notifications; }
    TasksRealtimeService &realtime() { return m_realtime; }
    MacDataStore &store() const { return *m_store; }

private:
    std::unique_ptr<zelvor::backend::BackendClient> m_client;
    DirectoryStore m_directory;
    NotificationAPIService m_notifications;
    MacStoreRepositories m_repositories;
    TasksRealtimeService m_realtime;
    std::unique_ptr<MacDataStore> m_store;
    std::unique_ptr<MacStoreSync> m_sync;
};
