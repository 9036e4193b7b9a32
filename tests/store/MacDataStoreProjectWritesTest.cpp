#include "StoreTestFixture.h"

class MacDataStoreProjectWritesTest : public StoreTest {
protected:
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
    store->applyProject(fetched, alice);
    const quint64 base = store->projectMutationRevision(alice).value();

    const Project created = teamProject(QUuid::createUuid(), QStringLiteral("Created"));
    const qint64 revision = store->revision();
    store->applyLocalProject(created, alice);
    EXPECT_EQ(store->projects.first().id, created.id);
    EXPECT_TRUE(store->visibleProjectIds.contains(created.id));
    EXPECT_EQ(store->revision(), revision + 1);
    EXPECT_EQ(saves, 1);

    // A fetch that began before the change lacks the project: the replay puts it in front.
    EXPECT_EQ(store->applyProjectMutations({fetched}, base, alice), (QList<Project>{created, fetched}));
    EXPECT_EQ(store->applyProjectMutations({fetched}, base + 1, alice), (QList<Project>{fetched}));
    // Nobody signed in, or another user: the fetch comes back unchanged.
    signedIn.reset();
    EXPECT_EQ(store->applyProjectMutations({fetched}, base, alice), (QList<Project>{fetched}));
}

TEST_F(MacDataStoreProjectWritesTest, AProjectWriteOfAnotherSignedInUserClaimsResetsAndPurges)
{
    store->applyProject(teamProject(), alice);
    store->projectSectionMutations.recordLabel(QStringLiteral("s"), QStringLiteral("A's"), alice);

    // Not the signed-in user: nothing happens.
    store->applyLocalProject(teamProject(), bob);
    EXPECT_EQ(store->ownerId, alice);
    EXPECT_EQ(store->projects.size(), 1);

    signedIn = bob;
    const Project bobs = teamProject(QUuid::createUuid(), QStringLiteral("Bob's"));
    EXPECT_TRUE(store->recordProjectChange(bobs, bob));
    EXPECT_EQ(store->ownerId, bob);
    EXPECT_EQ(store->projects, (QList<Project>{bobs}));
    EXPECT_EQ(store->projectMutations.ownerId, bob);
    EXPECT_EQ(store->projectMutations.revision, 1u);
    EXPECT_EQ(store->projectSectionMutations.ownerId, bob);
    EXPECT_TRUE(store->projectSectionMutations.labels.isEmpty());
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(cancelledSaves, 1);
}

TEST_F(MacDataStoreProjectWritesTest, ClaimingAStoreWithoutOwnerPurgesNothing)
{
    store->ownerId.reset();
    store->projectMutations.resetForOwner(std::nullopt);
    EXPECT_TRUE(store->claimOwner(alice, false));
    EXPECT_EQ(store->ownerId, alice);
    EXPECT_EQ(purges, 0);
}

TEST_F(MacDataStoreProjectWritesTest, RevokedAccessStopsEveryProjectWriteButRemoval)
{
    const Project held = teamProject();
    store->applyProject(held, alice);
    store->authorizationInvalidated = true;

    EXPECT_FALSE(store->recordProjectChange(teamProject(), alice));
    EXPECT_FALSE(store->projectMutationRevision(alice));
    EXPECT_FALSE(store->recordSectionLabel(QStringLiteral("s"), QStringLiteral("L"), alice));
    EXPECT_EQ(store->projectMutations.revision, 0u);

    EXPECT_TRUE(store->removeProject(held.id, alice));
    EXPECT_TRUE(store->projects.isEmpty());
    EXPECT_EQ(store->projectMutations.deletions.value(held.id), 1u);
}

TEST_F(MacDataStoreProjectWritesTest, RemovingAProjectTakesItsTasksAndTheirDataWithIt)
{
    const Project gone = teamProject();
    const Project kept = teamProject();
    store->applyProject(gone, alice);
    store->applyProject(kept, alice);
    const TaskItem goneTask = task(gone.id, 1);
    const TaskItem keptTask = task(kept.id, 1);
    store->upsertTask(goneTask);
    store->upsertTask(keptTask);
    store->completedByProject.insert(gone.id, StoreList<TaskItem>(&TaskListOrder::openTask));
    store->ranks = StoreList<TaskPipelineRank>::fromList({{goneTask.id, bob, 1, {}, {}}, {keptTask.id, bob, 2, {}, {}}});
    store->taskViews = {TaskView{alice, goneTask.id, noon()}, TaskView{alice, keptTask.id, noon()}};
    CycleTracker tracker;
    tracker.id = QUuid::createUuid();
    tracker.projectId = gone.id;
    store->cycleTrackers = {tracker};

    EXPECT_TRUE(store->removeProject(gone.id, alice));
    EXPECT_FALSE(store->knownProjectIds.contains(gone.id));
    EXPECT_EQ(ids(store->activeTasks), (QList<QUuid>{keptTask.id}));
    EXPECT_FALSE(store->completedByProject.contains(gone.id));
    EXPECT_EQ(store->ranks.size(), 1);
    EXPECT_EQ(store->taskViews, (QList<TaskView>{{alice, keptTask.id, noon()}}));
    EXPECT_TRUE(store->cycleTrackers.isEmpty());

    // An id the store never held is still recorded.
    const QUuid unknown = QUuid::createUuid();
    EXPECT_TRUE(store->removeProject(unknown, alice));
    EXPECT_TRUE(store->projectMutations.deletions.contains(unknown));
    // A removed project applied again trades its deletion for an upsert.
    store->applyLocalProject(gone, alice);
    EXPECT_FALSE(store->projectMutations.deletions.contains(gone.id));
    EXPECT_EQ(store->projectMutations.upserts.value(gone.id).revision, 3u);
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
    store->completedByProject.insert(personal.id, StoreList<TaskItem>(&TaskListOrder::openTask));

    store->applyRestoredProject(personal, {later, done, earlier, pastFocus, task(QUuid::createUuid(), 0)}, alice);
    EXPECT_TRUE(store->personalProjectIds.contains(personal.id));
    EXPECT_EQ(ids(store->personalActiveTasks), (QList<QUuid>{earlier.id, later.id, pastFocus.id}));
    EXPECT_TRUE(store->personalFocusTasks.isEmpty());
    EXPECT_FALSE(store->completedByProject.contains(personal.id));
    EXPECT_EQ(store->projectMutations.revision, 0u);
}

TEST_F(MacDataStoreProjectWritesTest, OnlyAnOwnActivePersonalProjectIsRestored)
{
    Project team = teamProject();
    Project archived = personalProject(alice);
    archived.isArchived = true;
    Project othersBucket = personalProject(bob);
    const qint64 revision = store->revision();
    for (const Project &project : {team, archived, othersBucket})
        store->applyRestoredProject(project, {task(project.id, 1)}, alice);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_TRUE(store->projects.isEmpty());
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

    store->applyCheckIn(newest, alice);
    EXPECT_TRUE(store->checkIns.isEmpty());
    store->checkInsEnabled = true;
    store->applyCheckIn(older, alice);
    store->applyCheckIn(newest, alice);
    store->applyCheckIn(same, alice);
    EXPECT_EQ(store->checkIns, (QList<CheckIn>{newest, older, same}));

    newest.createdAt = noon().addSeconds(-1000);
    store->applyCheckIn(newest, alice);
    EXPECT_EQ(store->checkIns, (QList<CheckIn>{older, same, newest}));

    const qint64 revision = store->revision();
    store->removeCheckIn(QUuid::createUuid(), alice);
    store->removeCheckIn(older.id, bob);
    EXPECT_EQ(store->revision(), revision);
    store->removeCheckIn(older.id, alice);
    EXPECT_EQ(store->checkIns, (QList<CheckIn>{same, newest}));
}

TEST_F(MacDataStoreProjectWritesTest, SectionChangesOnlyRecordIntoTheirLedger)
{
    const qint64 revision = store->revision();
    EXPECT_EQ(store->sectionMutationRevision(alice), 0u);
    EXPECT_TRUE(store->recordSectionLabel(QStringLiteral("s"), QStringLiteral("Local"), alice));
    EXPECT_EQ(store->sectionMutationRevision(alice), 1u);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_EQ(saves, 0);

    const SidebarSection fetched{QStringLiteral("s"), QStringLiteral("Acme"), QStringLiteral("Fetched"), {}, 0};
    EXPECT_EQ(store->applySectionMutations({fetched}, 0, alice).first().label, QStringLiteral("Local"));
    EXPECT_EQ(store->applySectionMutations({fetched}, 1, alice).first().label, QStringLiteral("Fetched"));
    EXPECT_EQ(store->applySectionMutations({fetched}, 0, bob).first().label, QStringLiteral("Fetched"));
    EXPECT_FALSE(store->recordSectionRemoval(QStringLiteral("s"), bob));
}

TEST_F(MacDataStoreProjectWritesTest, ResetClearsDataButNotOwnerPhaseRevisionOrLedgers)
{
    store->applyLocalProject(teamProject(), alice);
    store->upsertTask(task(store->projects.first().id, 1));
    store->isFromDisk = true;
    store->authorizationInvalidated = true;
    bool prefetchCancelled = false;
    store->cancelCompletionActorPrefetch = [&] { prefetchCancelled = true; };
    store->completionActorBatch.isScheduled = true;
    const qint64 revision = store->revision();

    store->resetWorkspaceState();
    EXPECT_TRUE(prefetchCancelled);
    EXPECT_FALSE(store->completionActorBatch.isScheduled);
    EXPECT_TRUE(store->projects.isEmpty());
    EXPECT_TRUE(store->activeTasks.isEmpty());
    EXPECT_TRUE(store->knownProjectIds.isEmpty());
    EXPECT_FALSE(store->isFromDisk);
    EXPECT_FALSE(store->authorizationInvalidated);
    EXPECT_EQ(store->ownerId, alice);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    EXPECT_EQ(store->projectMutations.revision, 1u);
    // The task lists keep their order after a reset.
    const TaskItem second = task(QUuid(), 2);
    const TaskItem first = task(QUuid(), 1);
    store->activeTasks.insertOrdered(second);
    store->activeTasks.insertOrdered(first);
    EXPECT_EQ(ids(store->activeTasks), (QList<QUuid>{first.id, second.id}));
}

TEST_F(MacDataStoreProjectWritesTest, SmartFilterVisibilityChangesOnlyWhenItDiffers)
{
    const qint64 before = store->revision();
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_EQ(store->smartFilterVisibility, (QMap<QString, bool>{{QStringLiteral("stale"), false}}));
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_EQ(saves, 1);

    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_EQ(store->revision(), before + 1) << "the same value changes nothing";
    EXPECT_EQ(saves, 1);

    store->setSmartFilterVisibility(QStringLiteral("pipeline"), true);
    EXPECT_EQ(store->smartFilterVisibility->size(), 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(MacDataStoreProjectWritesTest, SmartFilterVisibilityNeedsAReadyStoreWithValidAccess)
{
    store->authorizationInvalidated = true;
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_FALSE(store->smartFilterVisibility);

    store->authorizationInvalidated = false;
    store->ownerId.reset();
    store->setSmartFilterVisibility(QStringLiteral("stale"), false);
    EXPECT_FALSE(store->smartFilterVisibility);
    EXPECT_EQ(saves, 0);
}
