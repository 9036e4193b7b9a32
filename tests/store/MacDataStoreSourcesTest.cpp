/*
 * Checks the per-owner source bundles MacDataStore hands out for tasks, check-ins, notifications,
 * projects, project mutations, calendar items, cycle trackers and tracker steps. Each bundle is
 * made for one user id, and its writes are dropped unless that user owns the store. So a bundle
 * kept from an earlier owner cannot change the current owner's state or revision. SetUp makes the
 * main user the signed-in owner of a ready store holding one team project. Once the store is
 * destroyed, the bundles do nothing and read back empty.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/BlockingWait.h"

class MacDataStoreSourcesTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Signed in as the owner, because project bundles claim the store only for the signed-in
        // user.
        signedIn = alice;
        makeReady(alice);
        MacDataStoreTestPeer::applyProject(*store, project, alice);
        MacDataStoreTestPeer::state(*store).checkInsEnabled = true;
    }

    // Default member initialisers run before SetUp, so project already has its value when SetUp
    // applies it.
    const Project project = teamProject();
};

// A bundle built for Alice, used after Bob took over the store, must not write into Bob's
// workspace (or into the disk cache that the next save writes from it).
TEST_F(MacDataStoreSourcesTest, TaskSourceOfAFormerOwnerIsRefusedEverywhere)
{
    // Made while the first user owns the store. The takeover below leaves this bundle bound to the
    // old owner.
    const TaskStoreSource alices = store->makeTaskStoreSource(alice);
    signedIn = bob;
    makeReady(bob);
    const Project bobsProject = teamProject();
    MacDataStoreTestPeer::applyProject(*store, bobsProject, bob);
    const TaskItem held = task(bobsProject.id, 1);
    store->upsertTask(held);
    // A rank row for the held task, so a wrongly taken syncRanks({}) through the old bundle would
    // show up as an emptied list.
    MacDataStoreTestPeer::state(*store).ranks = StoreList<TaskPipelineRank>::fromList({{held.id, bob, 1, {}, {}}});
    const TaskStoreSnapshot before = store->snapshotForOwner(bob);
    const qint64 revision = store->revision();

    alices.upsert(task(bobsProject.id, 0));
    alices.remove({held.id});
    alices.markSeen({held.id}, noon());
    alices.syncRanks({});
    alices.syncWorking({});
    // All five calls were refused: the revision and the new owner's snapshot are untouched, and
    // the old bundle reads back empty.
    EXPECT_EQ(store->revision(), revision);
    EXPECT_EQ(store->snapshotForOwner(bob), before);
    EXPECT_EQ(alices.snapshot(), TaskStoreSnapshot::empty());

    // The same calls through Bob's own bundle are taken.
    const TaskStoreSource bobs = store->makeTaskStoreSource(bob);
    bobs.upsert(task(bobsProject.id, 0));
    bobs.markSeen({held.id}, noon());
    bobs.remove({held.id});
    // Three writes give three bumps. Removing the held task also drops its rank row.
    EXPECT_EQ(store->revision(), revision + 3);
    EXPECT_TRUE(store->state().ranks.isEmpty());
}

// Check-in and notification bundles for a non-owner drop both applies and removes, while the
// owner's bundle takes them. The project bundle also needs its user signed in.
TEST_F(MacDataStoreSourcesTest, FeedAndProjectBundlesActOnlyForTheirOwner)
{
    const MacCheckInStoreSource checkIns = store->makeCheckInStoreSource(alice);
    const MacCheckInStoreSource foreignCheckIns = store->makeCheckInStoreSource(bob);
    const NotificationStoreSource notices = store->makeNotificationStoreSource(bob);
    CheckIn checkIn;
    checkIn.id = QUuid::createUuid();
    checkIn.createdAt = noon();

    foreignCheckIns.apply(checkIn);
    // notices was made for bob, not the owner, so this apply is refused too.
    notices.apply({AppNotification{}});
    EXPECT_TRUE(store->state().checkIns.isEmpty());
    EXPECT_TRUE(store->state().notifications.isEmpty());
    checkIns.apply(checkIn);
    foreignCheckIns.remove(checkIn.id);
    EXPECT_EQ(store->state().checkIns.size(), 1);
    checkIns.remove(checkIn.id);
    EXPECT_TRUE(store->state().checkIns.isEmpty());

    // Bob is not signed in: his project bundle cannot claim the store.
    const MacProjectStoreSource bobsProjects = store->makeProjectStoreSource(bob);
    // A refused removal reports false, and the following apply neither changes the owner nor adds
    // a project.
    EXPECT_FALSE(bobsProjects.remove(project.id));
    bobsProjects.apply(teamProject());
    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(store->state().projects, (QList<Project>{project}));
}

// A mutation source that cannot claim the store answers nullopt or false to every query and write,
// and reconcile hands the fetched list back unchanged. The owner's source starts at fetch revision
// 0.
TEST_F(MacDataStoreSourcesTest, ProjectMutationSourceAnswersNothingWhenItCannotClaim)
{
    const ProjectMutationSource bobs = store->makeProjectMutationSource(bob);
    EXPECT_FALSE(bobs.fetchRevision());
    EXPECT_FALSE(bobs.sectionFetchRevision());
    EXPECT_FALSE(bobs.apply(teamProject()));
    EXPECT_FALSE(bobs.remove(project.id));
    EXPECT_FALSE(bobs.insertSection({QStringLiteral("s"), QStringLiteral("Acme"), QStringLiteral("S"), {}, 0}));
    EXPECT_FALSE(bobs.applySectionLabel(QStringLiteral("s"), QStringLiteral("L")));
    EXPECT_FALSE(bobs.applySectionMembership(QStringLiteral("s"), {}));
    EXPECT_FALSE(bobs.applySectionPosition(QStringLiteral("s"), 1));
    EXPECT_FALSE(bobs.removeSection(QStringLiteral("s")));
    EXPECT_EQ(bobs.reconcile({project}, 0), (QList<Project>{project}));

    const ProjectMutationSource alices = store->makeProjectMutationSource(alice);
    EXPECT_EQ(alices.fetchRevision(), 0u);
    const Project created = teamProject();
    EXPECT_TRUE(alices.apply(created));
    EXPECT_TRUE(alices.applySectionPosition(QStringLiteral("s"), 4));
    // Base 0 replays every recorded change, so the project created through apply is listed ahead
    // of the fetched one.
    EXPECT_EQ(alices.reconcile({project}, 0), (QList<Project>{created, project}));
    // The single section write brought the section revision to 1.
    EXPECT_EQ(alices.sectionFetchRevision(), 1u);
}

// store.reset() destroys the store while bundles still refer to it. Writes are ignored, the
// snapshot is empty, apply reports false, and refresh still completes.
TEST_F(MacDataStoreSourcesTest, BundlesOfAStoreThatIsGoneDoNothing)
{
    const TaskStoreSource source = store->makeTaskStoreSource(alice);
    const ProjectMutationSource mutations = store->makeProjectMutationSource(alice);
    store.reset();
    source.upsert(task(project.id, 1));
    EXPECT_EQ(source.snapshot(), TaskStoreSnapshot::empty());
    EXPECT_FALSE(mutations.apply(project));
    // blockingWait must return here, which shows the refresh task finishes even without a store.
    zelvor::async::blockingWait(source.refresh(true));
}

// Calendar, cycle tracker and tracker step bundles follow the same owner rule. Tracker steps are
// filed per project.
TEST_F(MacDataStoreSourcesTest, FeedRowBundlesWriteOnlyForTheirOwner)
{
    CalendarItem item;
    item.id = QUuid::createUuid();
    item.projectId = project.id;
    item.startDate = QStringLiteral("2026-06-11");
    CycleTracker tracker;
    tracker.id = QUuid::createUuid();
    tracker.projectId = project.id;
    TrackerStep step;
    step.id = QUuid::createUuid();
    step.projectId = project.id;

    store->makeCalendarStoreSource(bob).apply(item);
    store->makeCycleTrackerStoreSource(bob).apply(tracker);
    store->makeTrackerStepStoreSource(bob).apply(step);
    EXPECT_TRUE(store->state().calendarItems.isEmpty());
    EXPECT_TRUE(store->state().cycleTrackers.isEmpty());
    EXPECT_TRUE(store->state().trackerStepsByProject.isEmpty());

    store->makeCalendarStoreSource(alice).apply(item);
    store->makeCycleTrackerStoreSource(alice).apply(tracker);
    store->makeTrackerStepStoreSource(alice).apply(step);
    // A non-owner's remove leaves the step in place.
    store->makeTrackerStepStoreSource(bob).remove(step.id);
    EXPECT_EQ(store->state().calendarItems.size(), 1);
    EXPECT_EQ(store->state().cycleTrackers.size(), 1);
    EXPECT_EQ(store->state().trackerStepsByProject.value(project.id).size(), 1);
    store->makeTrackerStepStoreSource(alice).remove(step.id);
    EXPECT_TRUE(store->state().trackerStepsByProject.value(project.id).isEmpty());
}
