/*
 * Checks how the store records and applies project, section, check-in and smart-filter writes for
 * the signed-in user. Before each test, Alice is signed in and owns a ready store. The tests track
 * the project and section ledgers through the test peer: local writes raise a ledger revision, and
 * the applyProjectMutations and applySectionMutations calls replay recorded changes over fetched
 * lists that began before them. They also cover claiming the store for another user, revoked
 * access, removal cascades, restoring personal projects, check-in ordering and workspace resets.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

class MacDataStoreProjectWritesTest : public StoreTest {
protected:
    // The base SetUp runs first so the store exists before it is made ready for Alice.
    void SetUp() override
    {
        StoreTest::SetUp();
        signedIn = alice;
        makeReady(alice);
    }
};

TEST_F(MacDataStoreProjectWritesTest, ALocalProjectIsRecordedAppliedAndReplayedOverAnOlderFetch)
{
    const Project fetched = teamProject(QUuid::createUuid(), QStringLiteral("Fetched"));
    // Applied through the peer, then the ledger revision is read as the base that a fetch begun at
    // this point would carry.
    MacDataStoreTestPeer::applyProject(*store, fetched, alice);
    const quint64 base = store->projectMutationRevision(alice).value();

    const Project created = teamProject(QUuid::createUuid(), QStringLiteral("Created"));
    const qint64 revision = store->revision();
    // The local project goes to the front of the list, becomes visible, bumps the store revision
    // once and triggers exactly one save.
    store->applyLocalProject(created, alice);
    EXPECT_EQ(store->state().projects.first().id, created.id);
    EXPECT_TRUE(store->state().visibleProjectIds.contains(created.id));
    EXPECT_EQ(store->revision(), revision + 1);
    EXPECT_EQ(saves, 1);

    // A fetch that began before the change lacks the project: the replay puts it in front.
    EXPECT_EQ(store->applyProjectMutations({fetched}, base, alice), (QList<Project>{created, fetched}));
    // A fetch begun at base + 1 already reflects the change, so nothing is replayed.
    EXPECT_EQ(store->applyProjectMutations({fetched}, base + 1, alice), (QList<Project>{fetched}));
    // Nobody signed in, or another user: the fetch comes back unchanged.
    signedIn.reset();
    // Alice is no longer signed in, so her recorded change is not applied.
    EXPECT_EQ(store->applyProjectMutations({fetched}, base, alice), (QList<Project>{fetched}));
}

TEST_F(MacDataStoreProjectWritesTest, AProjectWriteOfAnotherSignedInUserClaimsResetsAndPurges)
{
    MacDataStoreTestPeer::applyProject(*store, teamProject(), alice);
    // A label recorded for Alice, so the test can check that the switch to Bob wipes it.
    MacDataStoreTestPeer::sectionLedger(*store).recordLabel(QStringLiteral("s"), QStringLiteral("A's"), alice);

    // Not the signed-in user: nothing happens.
    store->applyLocalProject(teamProject(), bob);
    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(store->state().projects.size(), 1);

    signedIn = bob;
    const Project bobs = teamProject(QUuid::createUuid(), QStringLiteral("Bob's"));
    // The write claims the store for the signed-in Bob: Alice's projects are replaced by Bob's,
    // both ledgers move to Bob, the project ledger's revision is 1 from this write alone, the
    // labels go, the cache is purged once and the pending save is cancelled once.
    EXPECT_TRUE(store->recordProjectChange(bobs, bob));
    EXPECT_EQ(store->ownerId(), bob);
    EXPECT_EQ(store->state().projects, (QList<Project>{bobs}));
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).ownerId, bob);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 1u);
    EXPECT_EQ(MacDataStoreTestPeer::sectionLedger(*store).ownerId, bob);
    EXPECT_TRUE(MacDataStoreTestPeer::sectionLedger(*store).labels.isEmpty());
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(cancelledSaves, 1);
}

TEST_F(MacDataStoreProjectWritesTest, ClaimingAStoreWithoutOwnerPurgesNothing)
{
    // With no owner and a ledger reset to no owner, there is no previous user's data to purge.
    MacDataStoreTestPeer::setOwner(*store, std::nullopt);
    MacDataStoreTestPeer::projectLedger(*store).resetForOwner(std::nullopt);
    EXPECT_TRUE(MacDataStoreTestPeer::claimOwner(*store, alice, false));
    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(purges, 0);
}

TEST_F(MacDataStoreProjectWritesTest, RevokedAccessStopsEveryProjectWriteButRemoval)
{
    const Project held = teamProject();
    MacDataStoreTestPeer::applyProject(*store, held, alice);
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;

    // With access revoked, each write returns false, the revision query gives no value, and the
    // ledger revision stays at 0.
    EXPECT_FALSE(store->recordProjectChange(teamProject(), alice));
    EXPECT_FALSE(store->projectMutationRevision(alice));
    EXPECT_FALSE(store->recordSectionLabel(QStringLiteral("s"), QStringLiteral("L"), alice));
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 0u);

    // Removal is still allowed and records a deletion at ledger revision 1.
    EXPECT_TRUE(store->removeProject(held.id, alice));
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).deletions.value(held.id), 1u);
}

TEST_F(MacDataStoreProjectWritesTest, RemovingAProjectTakesItsTasksAndTheirDataWithIt)
{
    const Project gone = teamProject();
    const Project kept = teamProject();
    MacDataStoreTestPeer::applyProject(*store, gone, alice);
    MacDataStoreTestPeer::applyProject(*store, kept, alice);
    const TaskItem goneTask = task(gone.id, 1);
    const TaskItem keptTask = task(kept.id, 1);
    store->upsertTask(goneTask);
    store->upsertTask(keptTask);
    MacDataStoreTestPeer::state(*store).completedByProject.insert(gone.id,
                                                                  StoreList<TaskItem>(&TaskListOrder::openTask));
    MacDataStoreTestPeer::state(*store).ranks =
        StoreList<TaskPipelineRank>::fromList({{goneTask.id, bob, 1, {}, {}}, {keptTask.id, bob, 2, {}, {}}});
    MacDataStoreTestPeer::state(*store).taskViews = {TaskView{alice, goneTask.id, noon()},
                                                     TaskView{alice, keptTask.id, noon()}};
    CycleTracker tracker;
    tracker.id = QUuid::createUuid();
    tracker.projectId = gone.id;
    MacDataStoreTestPeer::state(*store).cycleTrackers = {tracker};

    // Removing the project also drops its tasks, its completed list, the ranks and views of those
    // tasks, and its cycle trackers, while the kept project's rows stay.
    EXPECT_TRUE(store->removeProject(gone.id, alice));
    EXPECT_FALSE(store->state().knownProjectIds.contains(gone.id));
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{keptTask.id}));
    EXPECT_FALSE(store->state().completedByProject.contains(gone.id));
    EXPECT_EQ(store->state().ranks.size(), 1);
    EXPECT_EQ(store->state().taskViews, (QList<TaskView>{{alice, keptTask.id, noon()}}));
    EXPECT_TRUE(store->state().cycleTrackers.isEmpty());

    // An id the store never held is still recorded.
    const QUuid unknown = QUuid::createUuid();
    EXPECT_TRUE(store->removeProject(unknown, alice));
    EXPECT_TRUE(MacDataStoreTestPeer::projectLedger(*store).deletions.contains(unknown));
    // A removed project applied again trades its deletion for an upsert.
    store->applyLocalProject(gone, alice);
    EXPECT_FALSE(MacDataStoreTestPeer::projectLedger(*store).deletions.contains(gone.id));
    // The ledger counts 1 for gone's removal, 2 for the unknown id and 3 for this upsert, which
    // replaces gone's deletion.
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).upserts.value(gone.id).revision, 3u);
}

TEST_F(MacDataStoreProjectWritesTest, ARestoredPersonalProjectBringsBackItsOpenTasks)
{
    const Project personal = personalProject(alice);
    TaskItem later = task(personal.id, 2);
    TaskItem earlier = task(personal.id, 1);
    TaskItem done = task(personal.id, 0);
    done.isCompleted = true;
    TaskItem pastFocus = task(personal.id, 3);
    pastFocus.focusUntil = noon().addSeconds(-60);
    MacDataStoreTestPeer::state(*store).completedByProject.insert(personal.id,
                                                                  StoreList<TaskItem>(&TaskListOrder::openTask));

    // The input mixes in a completed task and a task of another project, and neither is kept. The
    // open tasks sort by position: earlier (1), later (2), pastFocus (3). A focus time in the past
    // leaves the focus list empty. The project's completed list is cleared, and the restore is not
    // recorded in the ledger.
    store->applyRestoredProject(personal, {later, done, earlier, pastFocus, task(QUuid::createUuid(), 0)}, alice);
    EXPECT_TRUE(store->state().personalProjectIds.contains(personal.id));
    EXPECT_EQ(ids(store->state().personalActiveTasks), (QList<QUuid>{earlier.id, later.id, pastFocus.id}));
    EXPECT_TRUE(store->state().personalFocusTasks.isEmpty());
    EXPECT_FALSE(store->state().completedByProject.contains(personal.id));
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 0u);
}

TEST_F(MacDataStoreProjectWritesTest, OnlyAnOwnActivePersonalProjectIsRestored)
{
    Project team = teamProject();
    Project archived = personalProject(alice);
    archived.isArchived = true;
    Project othersBucket = personalProject(bob);
    const qint64 revision = store->revision();
    // Team projects, archived personal projects and other users' personal projects are all
    // refused, so the revision does not move.
    for (const Project &project : {team, archived, othersBucket})
        store->applyRestoredProject(project, {task(project.id, 1)}, alice);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_TRUE(store->state().projects.isEmpty());
}

TEST_F(MacDataStoreProjectWritesTest, CheckInsStayNewestFirstWhileCheckInsAreOn)
{
    const auto checkIn = [&](qint64 secondsAgo) {
        CheckIn row;
        row.id = QUuid::createUuid();
        row.userId = alice;
        row.createdAt = noon().addSeconds(-secondsAgo);
        return row;
    };
    CheckIn newest = checkIn(10);
    const CheckIn older = checkIn(100);
    const CheckIn same = checkIn(100);

    // Check-ins are off, so the row is ignored.
    store->applyCheckIn(newest, alice);
    EXPECT_TRUE(store->state().checkIns.isEmpty());
    MacDataStoreTestPeer::state(*store).checkInsEnabled = true;
    store->applyCheckIn(older, alice);
    store->applyCheckIn(newest, alice);
    store->applyCheckIn(same, alice);
    // Newest (10 s ago) comes first. Older and same share a time and keep the order in which they
    // arrived.
    EXPECT_EQ(store->state().checkIns, (QList<CheckIn>{newest, older, same}));

    // Applying a known id again replaces the row in place; with its time now 1000 s ago it moves
    // to the end rather than being duplicated.
    newest.createdAt = noon().addSeconds(-1000);
    store->applyCheckIn(newest, alice);
    EXPECT_EQ(store->state().checkIns, (QList<CheckIn>{older, same, newest}));

    const qint64 revision = store->revision();
    // An unknown id, or a check-in removed for another user, changes nothing and leaves the
    // revision as it was.
    store->removeCheckIn(QUuid::createUuid(), alice);
    store->removeCheckIn(older.id, bob);
    EXPECT_EQ(store->revision(), revision);
    store->removeCheckIn(older.id, alice);
    EXPECT_EQ(store->state().checkIns, (QList<CheckIn>{same, newest}));
}

TEST_F(MacDataStoreProjectWritesTest, SectionChangesOnlyRecordIntoTheirLedger)
{
    const qint64 revision = store->revision();
    EXPECT_EQ(store->sectionMutationRevision(alice), 0u);
    // Section labels go only into the section ledger: the store revision stays the same and
    // nothing is saved.
    EXPECT_TRUE(store->recordSectionLabel(QStringLiteral("s"), QStringLiteral("Local"), alice));
    EXPECT_EQ(store->sectionMutationRevision(alice), 1u);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_EQ(saves, 0);

    const SidebarSection fetched{QStringLiteral("s"), QStringLiteral("Acme"), QStringLiteral("Fetched"), {}, 0};
    // Base 0 is below the ledger revision 1, so the local label replaces the fetched one. Base 1
    // keeps the fetch, and a user who is not signed in gets it unchanged.
    EXPECT_EQ(store->applySectionMutations({fetched}, 0, alice).first().label, QStringLiteral("Local"));
    EXPECT_EQ(store->applySectionMutations({fetched}, 1, alice).first().label, QStringLiteral("Fetched"));
    EXPECT_EQ(store->applySectionMutations({fetched}, 0, bob).first().label, QStringLiteral("Fetched"));
    // Bob is not signed in, so his removal is refused.
    EXPECT_FALSE(store->recordSectionRemoval(QStringLiteral("s"), bob));
}

TEST_F(MacDataStoreProjectWritesTest, ResetClearsDataButNotOwnerPhaseRevisionOrLedgers)
{
    store->applyLocalProject(teamProject(), alice);
    store->upsertTask(task(store->state().projects.first().id, 1));
    MacDataStoreTestPeer::state(*store).isFromDisk = true;
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;
    bool prefetchCancelled = false;
    // The hook shows that a reset also drops pending completed-task work in the sync half.
    sync->onDropPendingCompletionActors = [&] { prefetchCancelled = true; };
    const qint64 revision = store->revision();

    // The reset clears data and the disk and authorisation flags, but keeps the owner, the
    // revision, the phase and the project ledger's revision 1 from the write above.
    MacDataStoreTestPeer::resetWorkspaceState(*store);
    EXPECT_TRUE(prefetchCancelled);
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_TRUE(store->state().knownProjectIds.isEmpty());
    EXPECT_FALSE(store->state().isFromDisk);
    EXPECT_FALSE(store->state().authorizationInvalidated);
    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 1u);
    // The task lists keep their order after a reset.
    const TaskItem second = task(QUuid(), 2);
    const TaskItem first = task(QUuid(), 1);
    // Inserted out of order to show the list still sorts by position after the reset.
    MacDataStoreTestPeer::state(*store).activeTasks.insertOrdered(second);
    MacDataStoreTestPeer::state(*store).activeTasks.insertOrdered(first);
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{first.id, second.id}));
}

TEST_F(MacDataStoreProjectWritesTest, SmartFilterVisibilityChangesOnlyWhenItDiffers)
{
    const qint64 before = store->revision();
    // A first value creates the map, bumps the revision once and saves once.
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_EQ(store->state().smartFilterVisibility, (QMap<QString, bool>{{QStringLiteral("stale"), false}}));
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_EQ(saves, 1);

    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_EQ(store->revision(), before + 1) << "the same value changes nothing";
    EXPECT_EQ(saves, 1);

    store->setSmartFilterVisibility(QStringLiteral("pipeline"), true);
    // The map is optional, so it is reached through the arrow operator once it exists.
    EXPECT_EQ(store->state().smartFilterVisibility->size(), 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(MacDataStoreProjectWritesTest, SmartFilterVisibilityNeedsAReadyStoreWithValidAccess)
{
    // Revoked access refuses the change, so the map stays absent.
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_FALSE(store->state().smartFilterVisibility);

    MacDataStoreTestPeer::state(*store).authorizationInvalidated = false;
    // With no owner the store does not accept the change either, and neither case saves.
    MacDataStoreTestPeer::setOwner(*store, std::nullopt);
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_FALSE(store->state().smartFilterVisibility);
    EXPECT_EQ(saves, 0);
}
