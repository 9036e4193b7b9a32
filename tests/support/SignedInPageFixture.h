#pragma once

#include "platform/backend/BackendClient.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

// A person signed in on the local backend with what their pages are made over, as the application
// makes them: their client, directory, notification service, task and activity realtime channels,
// and a workspace store with its loading and realtime half and no disk cache. Maya, the demo
// manager, unless told otherwise. A fixture holds one, loads the workspace, builds its pages over
// it and lets the pages go first. GUI thread.
class SignedInPageFixture {
public:
    static constexpr int eventTimeoutMs = 20'000;

    SignedInPageFixture();
    // `user` signed in through `client`: another demo person, one of a scratch organisation, or
    // Maya behind a relay.
    SignedInPageFixture(std::unique_ptr<zelvor::backend::BackendClient> client, const QUuid &user);
    ~SignedInPageFixture();

    // Reads the person's whole workspace into the store, then waits until the feeds that follow
    // the load have landed and the directory knows their team, so a page made next is not
    // hydrated again mid-test and offers the people a page offers. False when one of them failed.
    bool loadWorkspace(bool force = true);
    // Both realtime channels feed the store and are subscribed, and the task channel's first
    // reconcile request has passed; false when it did not come.
    bool followRealtime();
    // Stops the realtime channels and waits until no load, feed or cache save is running; false
    // when one still runs. Called again by the destructor, and by an owner that removes rows from
    // the backend afterwards.
    bool settle();

    const QUuid &userId() const { return m_userId; }
    // Who the pages and the store take for signed in: the person, until a test signs them out.
    std::optional<QUuid> signedIn;
    std::function<std::optional<QUuid>()> currentUserId();
    // What a task page is made over: this client, store, directory, realtime channels and
    // notification service, with system timers.
    TaskPageEnvironment environment();

    zelvor::backend::BackendClient &client() const { return *m_client; }
    DirectoryStore &directory() { return m_directory; }
    NotificationAPIService &notifications() { return m_notifications; }
    TasksRealtimeService &realtime() { return m_realtime; }
    MacActivityRealtimeService &activityRealtime() { return m_activityRealtime; }
    MacDataStore &store() const { return *m_store; }
    MacStoreSync &sync() const { return *m_sync; }

private:
    QUuid m_userId;
    std::unique_ptr<zelvor::backend::BackendClient> m_client;
    DirectoryStore m_directory;
    NotificationAPIService m_notifications;
    MacStoreRepositories m_repositories;
    TasksRealtimeService m_realtime;
    MacActivityRealtimeService m_activityRealtime;
    std::unique_ptr<MacDataStore> m_store;
    std::unique_ptr<MacStoreSync> m_sync;
    int m_reconcileRequests = 0;
};
