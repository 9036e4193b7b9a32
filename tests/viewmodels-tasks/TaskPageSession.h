#pragma once

#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "services/tasks/TaskRepository.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

// One demo person signed in on the local backend with everything a task page needs: their
// client, directory, notification service, realtime channels and a workspace store with its
// loading and realtime half. Pages built on it act as that person.
class TaskPageSession {
public:
    static constexpr int eventTimeoutMs = 20'000;

    // `through` (optional) puts a relay between the session and the gateway.
    TaskPageSession(const QString &emailPrefix, const QUuid &userId, const QUrl &through = {})
        : userId(userId), client(through.isEmpty() ? zelvor::testing::DemoBackend::signedIn(emailPrefix)
                                                   : zelvor::testing::DemoBackend::signedIn(emailPrefix, through)),
          directory(*client), notifications(*client, [this] { return signedIn; }), repositories(*client, &directory),
          tasksRealtime(*client, std::make_shared<zelvor::async::SystemTimerSource>()),
          activityRealtime(*client, std::make_shared<zelvor::async::SystemTimerSource>()), tasks(*client)
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return signedIn; };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacStoreSync::Environment environment;
        environment.repositories = &repositories;
        environment.directory = &directory;
        environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; },
                             []() -> QCoro::Task<> { co_return; }};
        environment.authorizationEpoch = [this] { return tasksRealtime.authorizationEpoch(); };
        environment.workingRevision = [this] { return tasksRealtime.pipelineWorkingRevisionGate().revision; };
        environment.clearScrollMemory = [] {};
        sync = std::make_unique<MacStoreSync>(*store, std::move(environment));
    }

    ~TaskPageSession()
    {
        tasksRealtime.stop();
        activityRealtime.stop();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !store->isLoadRunning() && !sync->feeds().isRunning(); }, eventTimeoutMs));
        zelvor::testing::run(sync->cacheSaves().whenIdle());
    }

    TaskPageEnvironment environment()
    {
        TaskPageEnvironment env;
        env.client = client.get();
        env.directory = &directory;
        env.realtime = &tasksRealtime;
        env.notifications = &notifications;
        env.currentUserId = [this] { return signedIn; };
        env.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        return env;
    }

    void loadWorkspace(bool force = false)
    {
        zelvor::testing::run(store->refreshWorkspace(userId, force));
        ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
        // The feeds follow the load; a page made before they land would be hydrated again mid-test.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sync->feeds().isRunning(); }, eventTimeoutMs));
    }

    // The task channel feeds the store and is subscribed.
    void followRealtime()
    {
        sync->followRealtime(tasksRealtime, activityRealtime);
        QObject::connect(&tasksRealtime, &TasksRealtimeService::events, store.get(),
                         [this](const TaskRealtimeEvent &event) {
                             if (event.kind == TaskRealtimeEvent::Kind::reconcileRequested)
                                 ++reconcileRequests;
                         });
        tasksRealtime.start(userId);
        activityRealtime.start(userId);
        ASSERT_TRUE(QTest::qWaitFor([this] { return reconcileRequests > 0; }, eventTimeoutMs));
    }

    const Project &project(const QUuid &id) const
    {
        for (const Project &candidate : store->state().projects) {
            if (candidate.id == id)
                return candidate;
        }
        throw std::runtime_error("the store holds no such project");
    }

    QUuid userId;
    std::optional<QUuid> signedIn = userId;
    std::unique_ptr<zelvor::backend::BackendClient> client;
    DirectoryStore directory;
    NotificationAPIService notifications;
    MacStoreRepositories repositories;
    TasksRealtimeService tasksRealtime;
    MacActivityRealtimeService activityRealtime;
    TaskRepository tasks;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<MacStoreSync> sync;
    int reconcileRequests = 0;
};
