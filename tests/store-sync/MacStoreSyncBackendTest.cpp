/*
 * Runs the store's loading half against the shared local demo backend, so these tests see real
 * fetches, cache saves and phase changes. The fixture counts started loads in loadsStarted, sets
 * the signed-in user through signedIn and logs cache actions in cacheJournal. Its sync is the
 * loading half, which a test can destroy and reattach with attachSync. The tests cover the cold
 * load and the sign-out reset, and the refusal of a load for a user who is not signed in. They
 * also check how forced refreshes fold into one follow-up load, and how loads are held and
 * released at launch.
 */
#include "StoreSyncBackendFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using zelvor::testing::DemoBackend;

namespace {

// A signed-in demo user's workspace loaded from the local backend through the store's whole
// loading half, refreshed in the background, then cleared by the sign-out reset.
class MacStoreSyncBackendTest : public StoreSyncBackendFixture { };

TEST_F(MacStoreSyncBackendTest, ColdLoadReachesReadyWithTheSeededWorkspaceAndSignOutClearsIt)
{
    // Spied before the load, because the feeds arrive after the store is ready and only this
    // signal says when.
    QSignalSpy feedsApplied(&sync->feeds(), &MacStoreFeedLoader::feedsApplied);
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, false));

    ASSERT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
    EXPECT_EQ(store->ownerId(), DemoBackend::maya);
    for (const QUuid &project : {DemoBackend::websiteRelaunch, DemoBackend::mobileApp, DemoBackend::marketing}) {
        EXPECT_TRUE(store->state().knownProjectIds.contains(project));
        EXPECT_TRUE(store->state().visibleProjectIds.contains(project));
    }
    EXPECT_TRUE(store->state().personalProjectIds.contains(DemoBackend::mayaPersonalBucket));
    EXPECT_TRUE(store->state().personalTasksReady);
    EXPECT_TRUE(store->state().pipelineWorkingReady);
    ASSERT_FALSE(store->state().activeTasks.isEmpty());
    for (const TaskItem &task : store->state().activeTasks)
        EXPECT_TRUE(store->state().visibleProjectIds.contains(task.projectId));
    EXPECT_TRUE(store->state().orgName.has_value());
    EXPECT_TRUE(store->state().checkInsEnabled.has_value());
    // The load leaves a cache save pending, which sign-out must later drop.
    EXPECT_TRUE(sync->cacheSaves().isSavePending());

    // Feeds load in the background after ready, so the test waits up to 20 seconds for them.
    ASSERT_TRUE(feedsApplied.wait(20000));
    EXPECT_TRUE(store->state().feedsReady);
    EXPECT_TRUE(store->state().calendarItemsReady);
    EXPECT_FALSE(store->state().activity.isEmpty());

    zelvor::testing::run(store->refreshCompleted(DemoBackend::websiteRelaunch, DemoBackend::maya));
    ASSERT_TRUE(store->state().completedByProject.contains(DemoBackend::websiteRelaunch));
    for (const TaskItem &task : store->state().completedByProject.value(DemoBackend::websiteRelaunch))
        EXPECT_TRUE(task.isCompleted.value_or(false));
    auto comments = store->makeCommentStoreSource(DemoBackend::maya);
    zelvor::testing::run(comments.refresh(DemoBackend::websiteRelaunch));
    EXPECT_TRUE(store->state().commentsByProject.contains(DemoBackend::websiteRelaunch));

    // A seeded task: other tests add and delete their own rows on the shared backend meanwhile.
    const auto seeded =
        std::find_if(store->state().activeTasks.begin(), store->state().activeTasks.end(), [](const TaskItem &task) {
            return task.id.toString(QUuid::WithoutBraces).startsWith(u"30000000-");
        });
    ASSERT_NE(seeded, store->state().activeTasks.end());
    const TaskItem known = *seeded;
    const auto found = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(known.id, known.projectId, DemoBackend::maya));
    // A held task asked for with its project resolves as found.
    EXPECT_EQ(found.kind, MacNotificationTaskResolution::found);
    const auto missing = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(QUuid::createUuid(), std::nullopt, DemoBackend::maya));
    // An unknown id with no project resolves as unavailable, not retry.
    EXPECT_EQ(missing.kind, MacNotificationTaskResolution::unavailable);
    const auto foreign = zelvor::testing::run(
        sync->notificationTasks().resolveNotificationTask(known.id, std::nullopt, DemoBackend::theo));
    // The same task asked for by another user gets retry rather than found.
    EXPECT_EQ(foreign.kind, MacNotificationTaskResolution::retry);

    const qint64 before = store->revision();
    // Sign-out clears owner, phase, lists and ledger in one revision, and drops the pending save
    // so only a purge reaches the cache.
    sync->signOutReset();
    zelvor::testing::run(sync->cacheSaves().whenIdle());
    EXPECT_FALSE(store->ownerId().has_value());
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_TRUE(store->state().activity.isEmpty());
    EXPECT_FALSE(store->state().feedsReady);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 0u);
    EXPECT_FALSE(MacDataStoreTestPeer::projectLedger(*store).ownerId.has_value());
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_FALSE(sync->cacheSaves().isSavePending());
    EXPECT_EQ(cacheJournal, QStringList{"purge"});
}

TEST_F(MacStoreSyncBackendTest, LoadForAUserWhoIsNotSignedInLeavesTheStoreCold)
{
    signedIn = DemoBackend::theo;
    // The forced load is for maya while theo is signed in, so nothing loads and the phase stays
    // cold.
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, true));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_TRUE(store->state().projects.isEmpty());
}

TEST_F(MacStoreSyncBackendTest, RefreshesOfAReadyStoreKeepItReadyAndForcedOnesDuringALoadRunOneMore)
{
    loadWorkspace();
    ASSERT_EQ(loadsStarted, 1);
    QList<MacDataStore::Phase> phases;
    QObject::connect(store.get(), &MacDataStore::phaseChanged, store.get(), [&] { phases.append(store->phase()); });

    // Live data needs no background refresh unless it is forced.
    const qint64 revision = store->revision();
    zelvor::testing::run(store->refreshWorkspace(DemoBackend::maya, false));
    EXPECT_EQ(loadsStarted, 1);
    EXPECT_EQ(store->revision(), revision);

    QCoro::Task<> first = store->refreshWorkspace(DemoBackend::maya, true);
    ASSERT_TRUE(store->isLoadRunning()) << "the forced load waits on the network";
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << "no loading phase over live data";
    // Two more forced requests while load 2 runs only set forceReloadAfterCurrentLoad; they start
    // nothing yet.
    QCoro::Task<> second = store->refreshWorkspace(DemoBackend::maya, true);
    QCoro::Task<> third = store->refreshWorkspace(DemoBackend::maya, true);
    EXPECT_EQ(loadsStarted, 2) << "requests during a load wait for it";
    EXPECT_TRUE(MacDataStoreTestPeer::loads(*store).forceReloadAfterCurrentLoad);

    // Running the waiting requests first still yields a single follow-up load, 3 in all, by the
    // time all three have ended.
    zelvor::testing::run(std::move(second));
    zelvor::testing::run(std::move(third));
    zelvor::testing::run(std::move(first));
    EXPECT_EQ(loadsStarted, 3) << "both requests together make one follow-up load";
    EXPECT_FALSE(store->isLoadRunning());
    EXPECT_FALSE(MacDataStoreTestPeer::loads(*store).forceReloadAfterCurrentLoad);
    // At least two revisions, one per applied load; the phases list must stay empty because
    // phaseChanged never fired.
    EXPECT_GE(store->revision(), revision + 2) << "each load applied";
    EXPECT_TRUE(phases.isEmpty()) << "the phase never left ready";
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
}

// The launch holds the loads while its first frame is made: refreshes meanwhile send nothing, and
// the release lets the one load they share go.
TEST_F(MacStoreSyncBackendTest, AHeldLoadSendsNothingUntilReleased)
{
    sync->holdLoads();
    // With loads held, both refreshes wait.
    QCoro::Task<> plain = store->refreshWorkspace(DemoBackend::maya, false);
    QCoro::Task<> forced = store->refreshWorkspace(DemoBackend::maya, true);
    EXPECT_EQ(loadsStarted, 0);
    EXPECT_FALSE(plain.isReady());

    sync->releaseLoads();
    EXPECT_EQ(loadsStarted, 1);
    zelvor::testing::run(std::move(plain));
    zelvor::testing::run(std::move(forced));
    // The forced refresh made during the hold asks for one more load after the shared one, making
    // 2.
    EXPECT_EQ(loadsStarted, 2) << "the forced refresh's follow-up load";
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready)) << store->phase().message.toStdString();
    EXPECT_EQ(store->ownerId(), DemoBackend::maya);
}

// A held load that is given up (a sign-out, or the loading half going as the process quits) ends
// unsent, and so do the refreshes waiting on it.
TEST_F(MacStoreSyncBackendTest, AHeldLoadGivenUpEndsUnsent)
{
    for (const bool halfGoes : {false, true}) {
        SCOPED_TRACE(halfGoes ? "the loading half goes" : "sign-out");
        signedIn = DemoBackend::maya;
        // Each pass holds loads again, because the previous pass either released them or replaced
        // sync.
        sync->holdLoads();
        QCoro::Task<> refresh = store->refreshWorkspace(DemoBackend::maya, false);
        if (halfGoes) {
            // Destroying the loading half gives up the held load.
            sync.reset();
        } else {
            // The signed-in user goes first, so the reset runs with no one signed in.
            signedIn.reset();
            sync->signOutReset();
        }
        zelvor::testing::run(std::move(refresh));
        // The next pass needs a loading half with loads released: the surviving one is released, a
        // destroyed one replaced.
        if (sync)
            sync->releaseLoads();
        else
            sync = attachSync(*store);
        // Checked after every pass, so neither way of giving up ever started a load.
        EXPECT_EQ(loadsStarted, 0);
        EXPECT_FALSE(store->isLoadRunning());
    }
}

} // namespace
