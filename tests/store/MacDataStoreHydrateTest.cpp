/*
 * Checks how MacDataStore::hydrateFromDisk fills a store from a cached payload. The shared payload
 * holds four projects that cover team and personal, active and archived, along with one active
 * task and pipeline rows, some of which point at tasks the store will not keep. The tests cover
 * which projects become visible or personal, which pipeline rows survive, how present or absent
 * optional lists decide the ready flags, and that only a cold store without an owner is filled.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "store/MacDataCachePayload.h"

class MacDataStoreHydrateTest : public StoreTest {
protected:
    // Saved an hour before noon for Alice. Of the three ranks, only the first points at a task in
    // the cached projects; the second points at a random id and the third at orphanTask.
    MacDataCachePayload payload()
    {
        MacDataCachePayload cached;
        cached.ownerId = alice;
        cached.savedAt = noon().addSeconds(-3600);
        cached.orgName = QStringLiteral("Acme");
        cached.projects = {team, archived, personal, archivedPersonal};
        cached.activeTasks = {teamTask};
        cached.focusTasks = {};
        cached.ranks = {
            {teamTask.id, bob, 1, {}, {}}, {QUuid::createUuid(), bob, 2, {}, {}}, {orphanTask.id, bob, 3, {}, {}}};
        // Bob and Alice both work on teamTask, but only Bob has a rank on it, so Alice's row is
        // expected to be dropped.
        cached.pipelineWorking =
            QList<TaskPipelineWorking>{{teamTask.id, bob, noon(), noon()}, {teamTask.id, alice, noon(), noon()}};
        cached.checkInsEnabled = true;
        return cached;
    }

    Project archivedTeam()
    {
        Project project = teamProject();
        project.isArchived = true;
        return project;
    }

    Project archivedOwnBucket()
    {
        Project project = personalProject(alice);
        project.isArchived = true;
        return project;
    }

    const Project team = teamProject();
    const Project archived = archivedTeam();
    const Project personal = personalProject(alice);
    const Project archivedPersonal = archivedOwnBucket();
    // Valid only because team is declared, and so initialised, before teamTask.
    const TaskItem teamTask = task(team.id, 1);
    // A cached task whose project is not among the cached projects.
    const TaskItem orphanTask = task(QUuid::createUuid(), 2);
};

TEST_F(MacDataStoreHydrateTest, ACachedWorkspaceIsShownForItsOwnerAtOnce)
{
    MacDataCachePayload cached = payload();
    // The orphan is added to the active list, yet its rank is still expected to be dropped below,
    // so rank filtering does not go by the active list alone.
    cached.activeTasks.append(orphanTask);
    const qint64 revision = store->revision();
    store->hydrateFromDisk(cached);

    EXPECT_EQ(store->ownerId(), alice);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).ownerId, alice);
    EXPECT_EQ(MacDataStoreTestPeer::sectionLedger(*store).ownerId, alice);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::ready));
    // Hydration bumps the store revision exactly once.
    EXPECT_EQ(store->revision(), revision + 1);
    EXPECT_TRUE(store->state().isFromDisk);
    EXPECT_EQ(store->state().diskSavedAt, noon().addSeconds(-3600));
    EXPECT_EQ(store->state().knownProjectIds.size(), 4);
    // Only the unarchived team project is visible; archived and personal projects are known but
    // not shown.
    EXPECT_EQ(store->state().visibleProjectIds, (QSet<QUuid>{team.id}));
    // Both personal projects count as personal, whether archived or not.
    EXPECT_EQ(store->state().personalProjectIds, (QSet<QUuid>{personal.id, archivedPersonal.id}));
    // The task lists are taken as stored; only pipeline rows of held tasks stay.
    EXPECT_EQ(store->state().activeTasks.size(), 2);
    EXPECT_EQ(store->state().ranks.toList(), (QList<TaskPipelineRank>{{teamTask.id, bob, 1, {}, {}}}));
    EXPECT_EQ(store->state().pipelineWorking.toList(),
              (QList<TaskPipelineWorking>{{teamTask.id, bob, noon(), noon()}}));
    EXPECT_TRUE(store->state().pipelineWorkingReady);
    // The payload has no personal lists, so personal tasks are not ready, and the absent completed
    // list stays empty.
    EXPECT_FALSE(store->state().personalTasksReady);
    EXPECT_FALSE(store->state().recentlyCompletedTasks);
    // Data read from disk is not written back.
    EXPECT_EQ(saves, 0);

    const TaskStoreSnapshot snapshot = store->snapshotForOwner(alice);
    EXPECT_TRUE(snapshot.isReady);
    EXPECT_FALSE(snapshot.failure);
    EXPECT_EQ(snapshot.orgName, QStringLiteral("Acme"));
    // A snapshot asked for by anyone other than the owner is the empty one.
    EXPECT_EQ(store->snapshotForOwner(bob), TaskStoreSnapshot::empty());
}

TEST_F(MacDataStoreHydrateTest, OptionalListsDecideWhatIsReady)
{
    MacDataCachePayload cached = payload();
    cached.pipelineWorking = QList<TaskPipelineWorking>{};
    // Personal active tasks are present but personal focus tasks are absent, so personal tasks are
    // not yet ready.
    cached.personalActiveTasks = QList<TaskItem>{task(personal.id, 1)};
    cached.recentlyCompletedTasks = QList<TaskItem>{};
    store->hydrateFromDisk(cached);
    // An empty but present working list still counts as ready.
    EXPECT_TRUE(store->state().pipelineWorkingReady);
    EXPECT_FALSE(store->state().personalTasksReady);
    EXPECT_EQ(store->state().personalActiveTasks.size(), 1);
    EXPECT_TRUE(store->state().recentlyCompletedTasks);

    // A fresh store is needed because the first one is already owned and would ignore a second
    // hydrate.
    auto second = makeStore();
    // Removing the working list makes pipeline working not ready, while adding an empty focus
    // list, next to the active one, makes personal tasks ready.
    cached.pipelineWorking.reset();
    cached.personalFocusTasks = QList<TaskItem>{};
    second->hydrateFromDisk(cached);
    EXPECT_FALSE(second->state().pipelineWorkingReady);
    EXPECT_TRUE(second->state().personalTasksReady);
}

TEST_F(MacDataStoreHydrateTest, OnlyAColdStoreWithoutOwnerIsFilled)
{
    // No payload leaves the store cold and without an owner.
    store->hydrateFromDisk(std::nullopt);
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_FALSE(store->ownerId());

    // A store that already has an owner ignores the payload, so its projects stay empty.
    MacDataStoreTestPeer::setOwner(*store, bob);
    store->hydrateFromDisk(payload());
    EXPECT_EQ(store->ownerId(), bob);
    EXPECT_TRUE(store->state().projects.isEmpty());

    MacDataStoreTestPeer::setOwner(*store, std::nullopt);
    // With no owner but a phase other than cold, the payload is ignored too.
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
    store->hydrateFromDisk(payload());
    EXPECT_FALSE(store->ownerId());
}

TEST_F(MacDataStoreHydrateTest, CachedOrderedListsKeepPlacingNewTasksInOrder)
{
    store->hydrateFromDisk(payload());
    // Position 0 sorts before teamTask's position 1, so the list built from the cache keeps its
    // ordering for new inserts.
    const TaskItem before = task(team.id, 0);
    store->upsertTask(before);
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{before.id, teamTask.id}));
}
