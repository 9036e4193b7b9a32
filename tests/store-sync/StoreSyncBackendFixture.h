#pragma once

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/RealtimeChannel.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// The store and its loading and realtime half, for the demo manager Maya on the local backend:
// her client, directory, repositories and realtime services, a store whose loads are counted,
// and cache operations that are journalled and, once a test points `diskCache` at a real cache,
// also written there. Rows a test creates carry `marker` in their title or name and are removed
// afterwards, so programs that share the backend never see them for long.
class StoreSyncBackendFixture : public ::testing::Test {
protected:
    static constexpr int eventTimeoutMs = 20'000;

    static void SetUpTestSuite() { ensureQtApp(); }

    StoreSyncBackendFixture()
        : client(zelvor::testing::DemoBackend::signedIn(QStringLiteral("maya"))), directory(*client),
          repositories(*client, &directory),
          tasksRealtime(*client, std::make_shared<zelvor::async::SystemTimerSource>()),
          activityRealtime(*client, std::make_shared<zelvor::async::SystemTimerSource>())
    {
        store = makeStore();
        sync = attachSync(*store);
    }

    // A store that takes `signedIn` for the signed-in user; a second one stands for a restart.
    std::unique_ptr<MacDataStore> makeStore()
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return signedIn; };
        return std::make_unique<MacDataStore>(std::move(services));
    }

    // The store's loading and realtime half on Maya's repositories, with the fixture's cache
    // operations; its loads count in `loadsStarted`.
    std::unique_ptr<MacStoreSync> attachSync(MacDataStore &target)
    {
        MacStoreSync::Environment environment;
        environment.repositories = &repositories;
        environment.directory = &directory;
        environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        environment.cache = {
            [this](MacDataCachePayload payload) -> QCoro::Task<> {
                if (diskCache)
                    co_await diskCache->saveCache(payload);
                savedPayloads.append(payload);
                cacheJournal.append(QStringLiteral("save %1").arg(payload.projects.size()));
            },
            [this]() -> QCoro::Task<> {
                if (diskCache)
                    co_await diskCache->purgeCache();
                cacheJournal.append(QStringLiteral("purge"));
            },
        };
        environment.authorizationEpoch = [this] { return tasksRealtime.authorizationEpoch(); };
        environment.workingRevision = [this] { return tasksRealtime.pipelineWorkingRevisionGate().revision; };
        environment.clearScrollMemory = [] {};
        auto attached = std::make_unique<MacStoreSync>(target, std::move(environment));
        QObject::connect(attached.get(), &MacStoreSync::workspaceLoadStarted, attached.get(),
                         [this] { ++loadsStarted; });
        return attached;
    }

    void TearDown() override
    {
        tasksRealtime.stop();
        activityRealtime.stop();
        // Nothing of the store may still be waiting on the network when the client goes.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !store->isLoadRunning() && !sync->feeds().isRunning(); }, eventTimeoutMs));
        zelvor::testing::run(sync->cacheSaves().whenIdle());
        auto admin = zelvor::testing::DemoBackend::service();
        zelvor::testing::run(admin->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), marker + u'*')
                                 .execute());
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // Maya's workspace, loaded cold.
    void loadWorkspace()
    {
        zelvor::testing::run(store->refreshWorkspace(zelvor::testing::DemoBackend::maya, false));
        ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
    }

    // Both realtime streams feed the store, subscribed, and the channel's first reconcile request
    // has passed (while the store was still cold, so it started nothing).
    void followRealtime()
    {
        sync->followRealtime(tasksRealtime, activityRealtime);
        QObject::connect(&tasksRealtime, &TasksRealtimeService::events, sync.get(),
                         [this](const TaskRealtimeEvent &event) {
                             if (event.kind == TaskRealtimeEvent::Kind::reconcileRequested)
                                 ++reconcileRequests;
                         });
        tasksRealtime.start(zelvor::testing::DemoBackend::maya);
        activityRealtime.start(zelvor::testing::DemoBackend::maya);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return reconcileRequests > 0 && activityRealtime.channel()
                    && activityRealtime.channel()->status() == zelvor::backend::RealtimeChannelStatus::Subscribed;
            },
            eventTimeoutMs));
    }

    const Project &heldProject(const QUuid &id) const
    {
        for (const Project &project : store->state().projects) {
            if (project.id == id)
                return project;
        }
        throw std::runtime_error("the store holds no such project");
    }

    std::unique_ptr<zelvor::backend::BackendClient> client;
    DirectoryStore directory;
    MacStoreRepositories repositories;
    TasksRealtimeService tasksRealtime;
    MacActivityRealtimeService activityRealtime;
    std::optional<QUuid> signedIn = zelvor::testing::DemoBackend::maya;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<MacStoreSync> sync;
    int loadsStarted = 0;
    int reconcileRequests = 0;
    QStringList cacheJournal;
    QList<MacDataCachePayload> savedPayloads;
    MacDataCache *diskCache = nullptr;
    const QString marker = QStringLiteral("Sync check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
};
