#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

// A signed-in demo user's workspace loaded from the local backend through the store's whole
// loading half, then cleared by the sign-out reset.
class MacStoreSyncBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zelvor::testing::ensureApplication(); }

    MacStoreSyncBackendTest()
        : client(DemoBackend::signedIn("maya")), directory(*client), repositories(*client, &directory)
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return signedIn; };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacStoreSync::Environment environment;
        environment.repositories = &repositories;
        environment.directory = &directory;
        environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        environment.cache = {
            [this](MacDataCachePayload payload) -> QCoro::Task<> {
                cacheJournal.append(QStringLiteral("save %1").arg(payload.projects.size()));
                co_return;
            },
            [this]() -> QCoro::Task<> {
                cacheJournal.append(QStringLiteral("purge"));
                co_return;
            },
        };
        environment.clearScrollMemory = [] {};
        sync = std::make_unique<MacStoreSync>(*store, std::move(environment));
    }

    std::unique_ptr<zelvor::backend::BackendClient> client;
    DirectoryStore directory;
    MacStoreRepositories repositories;
    std::optional<QUuid> signedIn = DemoBackend::maya;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<MacStoreSync> sync;
    QStringList cacheJournal;
};

TEST_F(MacStoreSyncBackendTest, ColdLoadReachesReadyWithTheSeededWorkspaceAndSignOutClearsIt)
{
    QSignalSpy feedsApplied(&sync->feeds(), &MacStoreFeedLoader::feedsApplied);
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, false));

    ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
    EXPECT_EQ(store->ownerId, DemoBackend::maya);
    for (const QUuid &project : {DemoBackend::websiteRelaunch, DemoBackend::mobileApp, DemoBackend::marketing}) {
        EXPECT_TRUE(store->knownProjectIds.contains(project));
        EXPECT_TRUE(store->visibleProjectIds.contains(project));
    }
    EXPECT_TRUE(store->personalProjectIds.contains(DemoBackend::mayaPersonalBucket));
    EXPECT_TRUE(store->personalTasksReady);
    EXPECT_TRUE(store->pipelineWorkingReady);
    ASSERT_FALSE(store->activeTasks.isEmpty());
    for (const TaskItem &task : store->activeTasks)
        EXPECT_TRUE(store->visibleProjectIds.contains(task.projectId));
    EXPECT_TRUE(store->orgName.has_value());
    EXPECT_TRUE(store->checkInsEnabled.has_value());
    EXPECT_TRUE(sync->cacheSaves().isSavePending());

    ASSERT_TRUE(feedsApplied.wait(20000));
    EXPECT_TRUE(store->feedsReady);
    EXPECT_TRUE(store->calendarItemsReady);
    EXPECT_FALSE(store->activity.isEmpty());

    zelvor::testing::run(store->refreshCompleted(DemoBackend::websiteRelaunch, DemoBackend::maya));
    ASSERT_TRUE(store->completedByProject.contains(DemoBackend::websiteRelaunch));
    for (const TaskItem &task : store->completedByProject.value(DemoBackend::websiteRelaunch))
        EXPECT_TRUE(task.isCompleted.value_or(false));
    auto comments = store->makeCommentStoreSource(DemoBackend::maya);
    zelvor::testing::run(comments.refresh(DemoBackend::websiteRelaunch));
    EXPECT_TRUE(store->commentsByProject.contains(DemoBackend::websiteRelaunch));

    const TaskItem known = *store->activeTasks.begin();
    const auto found = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(known.id, known.projectId, DemoBackend::maya));
    EXPECT_EQ(found.kind, MacNotificationTaskResolution::found);
    const auto missing = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(QUuid::createUuid(), std::nullopt, DemoBackend::maya));
    EXPECT_EQ(missing.kind, MacNotificationTaskResolution::unavailable);
    const auto foreign = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(known.id, std::nullopt, DemoBackend::theo));
    EXPECT_EQ(foreign.kind, MacNotificationTaskResolution::retry);

    const qint64 before = store->revision();
    sync->signOutReset();
    zelvor::testing::run(sync->cacheSaves().whenIdle());
    EXPECT_FALSE(store->ownerId.has_value());
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_TRUE(store->projects.isEmpty());
    EXPECT_TRUE(store->activeTasks.isEmpty());
    EXPECT_TRUE(store->activity.isEmpty());
    EXPECT_FALSE(store->feedsReady);
    EXPECT_EQ(store->projectMutations.revision, 0u);
    EXPECT_FALSE(store->projectMutations.ownerId.has_value());
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_FALSE(sync->cacheSaves().isSavePending());
    EXPECT_EQ(cacheJournal, QStringList{"purge"});
}

TEST_F(MacStoreSyncBackendTest, LoadForAUserWhoIsNotSignedInLeavesTheStoreCold)
{
    signedIn = DemoBackend::theo;
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, true));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_TRUE(store->projects.isEmpty());
}

} // namespace
