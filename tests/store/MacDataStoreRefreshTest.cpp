/*
 * Checks refreshWorkspace and refreshCompleted against scripted loads and fetches that wait on
 * gates. Each load or fetch the store starts records its id and pushes its own AsyncEvent, and
 * finishNext releases the gates in the order the work began. A finished load marks the store ready
 * and current unless its cancellation token was cancelled. The tests use this to check claiming,
 * joining of concurrent refreshes, forced follow-up loads, abandoned loads and once-at-a-time
 * completed fetches.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/BlockingWait.h"

#include <deque>

// Loads that wait until the test lets them finish, then leave the store ready as a load does.
class MacDataStoreRefreshTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Replaces the fixture's instant loader with one the test finishes by hand.
        sync->onLoadWorkspace = [this](QUuid user, zelvor::async::CancellationToken token) {
            loads.append(user);
            gates.push_back(std::make_unique<zelvor::async::AsyncEvent>());
            // The token is passed on so an abandoned load can skip its state changes.
            return runLoad(store.get(), gates.back().get(), std::move(token));
        };
        sync->onFetchCompletedProjectTasks = [this](QUuid projectId, QUuid) {
            fetches.append(projectId);
            gates.push_back(std::make_unique<zelvor::async::AsyncEvent>());
            return waitFor(gates.back().get());
        };
    }

    // Checks the token only after the gate opens, so a load cancelled while waiting leaves the
    // store untouched. Otherwise it does what a finished load does: the data stops counting as
    // from disk, the phase becomes ready and the revision goes up.
    static QCoro::Task<> runLoad(MacDataStore *target, zelvor::async::AsyncEvent *gate,
                                 zelvor::async::CancellationToken token)
    {
        co_await gate->wait();
        if (token.isCancelled())
            co_return;
        MacDataStoreTestPeer::state(*target).isFromDisk = false;
        MacDataStoreTestPeer::setPhase(*target, {MacDataStore::Phase::ready, {}});
        MacDataStoreTestPeer::bumpRevision(*target);
    }

    static QCoro::Task<> waitFor(zelvor::async::AsyncEvent *gate) { co_await gate->wait(); }

    void finishNext()
    {
        // A failed fatal assertion returns only from this helper; the calling test goes on.
        ASSERT_LT(finished, gates.size());
        gates[finished++]->set();
    }

    QList<QUuid> loads;
    QList<QUuid> fetches;
    // Each event is heap-owned, so the raw pointers held by running coroutines stay valid as more
    // gates are pushed.
    std::deque<std::unique_ptr<zelvor::async::AsyncEvent>> gates;
    size_t finished = 0;
};

TEST_F(MacDataStoreRefreshTest, ARefreshForSomeoneNotSignedInChangesNothing)
{
    zelvor::async::blockingWait(store->refreshWorkspace(alice, true));
    signedIn = bob;
    // Bob is signed in, so a refresh for Alice is refused, as the first one was, and no load
    // starts.
    zelvor::async::blockingWait(store->refreshWorkspace(alice, true));
    EXPECT_FALSE(store->ownerId());
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(MacDataStoreRefreshTest, AFreshStoreIsClaimedWithoutPurgeAndLoadsOnce)
{
    signedIn = alice;
    // Work before the first suspension runs at once: the store is claimed, the phase becomes
    // loading and the load has started before anything is awaited.
    auto refresh = store->refreshWorkspace(alice, false);
    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).ownerId, alice);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::loading));
    EXPECT_EQ(loads, (QList<QUuid>{alice}));
    EXPECT_EQ(purges, 0);
    EXPECT_FALSE(refresh.isReady());

    finishNext();
    zelvor::async::blockingWait(std::move(refresh));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_FALSE(store->isLoadRunning());

    // Current and not from disk: nothing to load unless forced; a forced load keeps it ready.
    zelvor::async::blockingWait(store->refreshWorkspace(alice, false));
    EXPECT_EQ(loads.size(), 1);
    // A forced load on a ready store leaves it ready rather than going back to loading.
    auto forced = store->refreshWorkspace(alice, true);
    EXPECT_EQ(loads.size(), 2);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    finishNext();
    zelvor::async::blockingWait(std::move(forced));
}

TEST_F(MacDataStoreRefreshTest, DiskDataIsReloadedWithoutForce)
{
    signedIn = alice;
    makeReady(alice);
    MacDataStoreTestPeer::state(*store).isFromDisk = true;
    auto refresh = store->refreshWorkspace(alice, false);
    EXPECT_EQ(loads.size(), 1);
    finishNext();
    zelvor::async::blockingWait(std::move(refresh));
    EXPECT_FALSE(store->state().isFromDisk);
}

TEST_F(MacDataStoreRefreshTest, ForcedRefreshesDuringALoadRunExactlyOneMoreLoad)
{
    signedIn = alice;
    auto starter = store->refreshWorkspace(alice, false);
    // Later refreshes join the running load instead of starting one; the forced ones set the
    // follow-up flag once.
    auto plain = store->refreshWorkspace(alice, false);
    auto forced1 = store->refreshWorkspace(alice, true);
    auto forced2 = store->refreshWorkspace(alice, true);
    EXPECT_EQ(loads.size(), 1);
    EXPECT_TRUE(MacDataStoreTestPeer::loads(*store).forceReloadAfterCurrentLoad);

    // When the first load ends, the joined refreshes complete and the starter runs one follow-up
    // load for both forced requests, clearing the flag.
    finishNext();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plain.isReady());
    EXPECT_TRUE(forced1.isReady());
    EXPECT_TRUE(forced2.isReady());
    EXPECT_EQ(loads.size(), 2); // the starter's follow-up
    EXPECT_FALSE(starter.isReady());
    EXPECT_FALSE(MacDataStoreTestPeer::loads(*store).forceReloadAfterCurrentLoad);

    finishNext();
    zelvor::async::blockingWait(std::move(starter));
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(MacDataStoreRefreshTest, AnAbandonedLoadLeavesTheSlotToWhoeverAbandonedIt)
{
    signedIn = alice;
    auto starter = store->refreshWorkspace(alice, false);
    // A local project write abandons the running load and starts a new one.
    store->applyLocalProject(teamProject(), alice);
    EXPECT_EQ(loads.size(), 2);
    EXPECT_EQ(MacDataStoreTestPeer::loads(*store).loadGeneration, 1u);
    ASSERT_TRUE(store->isLoadRunning());

    // The first gate belongs to the abandoned load. Its cancelled token skips the state changes,
    // and the starter completes while the running slot stays with the new load.
    finishNext(); // the abandoned load ends
    QCoreApplication::processEvents();
    EXPECT_TRUE(starter.isReady());
    EXPECT_TRUE(store->isLoadRunning()); // still the new load's
    finishNext();
    QCoreApplication::processEvents();
    EXPECT_FALSE(store->isLoadRunning());
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(MacDataStoreRefreshTest, AnotherUsersRefreshResetsTheStoreAndPurgesTheCache)
{
    signedIn = alice;
    makeReady(alice);
    MacDataStoreTestPeer::applyProject(*store, teamProject(), alice);
    MacDataStoreTestPeer::sectionLedger(*store).recordLabel(QStringLiteral("s"), QStringLiteral("L"), alice);

    signedIn = bob;
    // The store switches to Bob at once: data and ledgers are reset and the cache is purged, while
    // the phase stays ready and Alice's snapshot is empty.
    auto refresh = store->refreshWorkspace(bob, false);
    EXPECT_EQ(store->ownerId(), bob);
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).ownerId, bob);
    EXPECT_EQ(MacDataStoreTestPeer::sectionLedger(*store).ownerId, bob);
    EXPECT_EQ(MacDataStoreTestPeer::sectionLedger(*store).revision, 0u);
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(cancelledSaves, 1);
    EXPECT_EQ(loads, (QList<QUuid>{bob}));
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready)); // the switch leaves the phase
    EXPECT_EQ(store->snapshotForOwner(alice), TaskStoreSnapshot::empty());
    finishNext();
    zelvor::async::blockingWait(std::move(refresh));
}

TEST_F(MacDataStoreRefreshTest, CompletedTasksOfAProjectAreFetchedOnceAtATime)
{
    signedIn = alice;
    makeReady(alice);
    const Project project = teamProject();
    MacDataStoreTestPeer::applyProject(*store, project, alice);

    // Bob is not signed in and the random project is unknown, so neither call fetches.
    zelvor::async::blockingWait(store->refreshCompleted(project.id, bob));
    zelvor::async::blockingWait(store->refreshCompleted(QUuid::createUuid(), alice));
    EXPECT_TRUE(fetches.isEmpty());

    auto first = store->refreshCompleted(project.id, alice);
    // The second call joins the first fetch, and when it ends the in-flight entry is removed.
    auto second = store->refreshCompleted(project.id, alice);
    EXPECT_EQ(fetches.size(), 1);
    finishNext();
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(MacDataStoreTestPeer::loads(*store).completedTasks.isEmpty());

    MacDataStoreTestPeer::state(*store).completedByProject.insert(project.id,
                                                                  StoreList<TaskItem>(&TaskListOrder::openTask));
    // Once the project has a completed list, refreshCompleted returns without fetching.
    zelvor::async::blockingWait(store->refreshCompleted(project.id, alice));
    EXPECT_EQ(fetches.size(), 1);
}
