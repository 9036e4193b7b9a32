/*
 * Checks how MacDataStore files tasks written directly into its lists. upsertTask orders open
 * tasks by position, then creation, then id text, and replaces held tasks in place. It moves
 * completed tasks into the per-project completed list and, within the current week, the
 * recently-completed list. Personal focus lists follow focusUntil. Rank and working rows go when a
 * task leaves someone's assignment or is removed. Writes need a ready store with valid access and
 * an owner, and tasks of archived or unknown projects change no list.
 */
#include "StoreTestFixture.h"
#include "support/MacDataStoreTestPeer.h"

class MacDataStoreTaskWritesTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        makeReady(alice);
        MacDataStoreTestPeer::applyProject(*store, team, alice);
        MacDataStoreTestPeer::applyProject(*store, personal, alice);
        // recentlyCompletedTasks is used through * and -> below. It is given a list ordered by
        // TaskListOrder::completion before any completed task is written.
        MacDataStoreTestPeer::state(*store).recentlyCompletedTasks = StoreList<TaskItem>(&TaskListOrder::completion);
    }

    // A rank row with rank 1 and empty remaining fields. Tests compare whole rows, so two built
    // for one pair are equal.
    TaskPipelineRank rank(const QUuid &taskId, const QUuid &user) { return {taskId, user, 1, {}, {}}; }
    // A working mark started and updated at noon(), so marks built for the same pair compare
    // equal.
    TaskPipelineWorking working(const QUuid &taskId, const QUuid &user) { return {taskId, user, noon(), noon()}; }

    const Project team = teamProject();
    const Project personal = personalProject(alice);
};

// Positions 1, 2 and 3 sort ascending, and a task without a position goes last. Twins copied from
// one task share position and creation, so the id text decides: AA comes before BB even though BB
// is upserted first.
TEST_F(MacDataStoreTaskWritesTest, ANewOpenTaskLandsByPositionThenCreationThenIdText)
{
    const TaskItem first = task(team.id, 1);
    const TaskItem third = task(team.id, 3);
    store->upsertTask(first);
    store->upsertTask(third);

    const TaskItem second = task(team.id, 2);
    const TaskItem unpositioned = task(team.id, std::nullopt);
    store->upsertTask(unpositioned);
    store->upsertTask(second);
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{first.id, second.id, third.id, unpositioned.id}));

    TaskItem twinLow = task(team.id, 5);
    TaskItem twinHigh = twinLow;
    twinLow.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000AA"));
    twinHigh.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000BB"));
    store->upsertTask(twinHigh);
    store->upsertTask(twinLow);
    // After first, second and third, the twins at position 5 take indices 3 and 4, ahead of the
    // unpositioned task.
    EXPECT_EQ(ids(store->state().activeTasks).mid(3, 2), (QList<QUuid>{twinLow.id, twinHigh.id}));
}

// Replacing a held task keeps its slot, even with position 10, which would sort a new task last.
TEST_F(MacDataStoreTaskWritesTest, AHeldTaskIsReplacedWhereItStands)
{
    const TaskItem a = task(team.id, 1);
    TaskItem b = task(team.id, 2);
    const TaskItem c = task(team.id, 3);
    for (const TaskItem &item : {a, b, c})
        store->upsertTask(item);

    b.position = 10;
    b.title = QStringLiteral("Moved");
    store->upsertTask(b);
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{a.id, b.id, c.id}));
    EXPECT_EQ(store->state().activeTasks.findKey(b.id)->title, QStringLiteral("Moved"));
}

// Completing a task takes it out of activeTasks, adds it to recentlyCompletedTasks and files it
// into its project's completed list. Its working marks are dropped but its ranks are kept.
TEST_F(MacDataStoreTaskWritesTest, ACompletedTaskMovesToTheListsThatHoldCompletedTasks)
{
    TaskItem item = task(team.id, 1);
    item.assigneeIds = QList<QUuid>{alice, bob};
    store->upsertTask(item);
    MacDataStoreTestPeer::state(*store).ranks =
        StoreList<TaskPipelineRank>::fromList({rank(item.id, alice), rank(item.id, bob)});
    MacDataStoreTestPeer::state(*store).pipelineWorking =
        StoreList<TaskPipelineWorking>::fromList({working(item.id, alice), working(item.id, bob)});
    TaskItem earlierDone = task(team.id, 0);
    earlierDone.isCompleted = true;
    TaskItem laterDone = task(team.id, 5);
    laterDone.isCompleted = true;
    // Filled without its order: the store still files into it by the open-task order.
    MacDataStoreTestPeer::state(*store).completedByProject.insert(
        team.id, StoreList<TaskItem>::fromList({earlierDone, laterDone}));

    item.isCompleted = true;
    item.completedAt = noon().addSeconds(-3600);
    store->upsertTask(item);

    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_EQ(ids(*store->state().recentlyCompletedTasks), (QList<QUuid>{item.id}));
    // Position 1 puts it between the completed tasks at positions 0 and 5.
    EXPECT_EQ(ids(store->state().completedByProject.value(team.id)),
              (QList<QUuid>{earlierDone.id, item.id, laterDone.id}));
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
    EXPECT_EQ(store->state().ranks.size(), 2);

    // Completed last week: not among this week's completed tasks.
    TaskItem old = task(team.id, 2);
    old.isCompleted = true;
    // Eight days before noon() lies outside the current week.
    old.completedAt = noon().addSeconds(-8 * 86400);
    store->upsertTask(old);
    EXPECT_FALSE(store->state().recentlyCompletedTasks->containsKey(old.id));
}

// The same completion is filed twice. With no offset, now is in the new week and the completion in
// the old one, so it is left out.
TEST_F(MacDataStoreTaskWritesTest, TheDayClockOffsetDecidesTheWeekOfACompletion)
{
    // Sunday 23:30 of this week, seen from the first minutes of the next week.
    clock->set(Timestamp::fromSeconds(1'781'481'600 + 5 * 60)); // Monday 2026-06-15 00:05 UTC
    TaskItem item = task(team.id, 1);
    item.isCompleted = true;
    // Thirty minutes before the week starts, thirty-five minutes before now.
    item.completedAt = Timestamp::fromSeconds(1'781'481'600 - 30 * 60);
    store->upsertTask(item);
    EXPECT_FALSE(store->state().recentlyCompletedTasks->containsKey(item.id));

    // Shifting both instants back an hour puts now at Sunday 23:05 and the completion at Sunday
    // 22:30, one week, so it now counts.
    dayClockOffset = -3600;
    store->upsertTask(item);
    EXPECT_TRUE(store->state().recentlyCompletedTasks->containsKey(item.id));
}

// A personal task with a future focusUntil enters personalFocusTasks and personalActiveTasks but
// not focusTasks. Once completed, it leaves the active list but stays in the focus list.
TEST_F(MacDataStoreTaskWritesTest, FocusListsFollowTheFocusTime)
{
    TaskItem item = task(personal.id, 1);
    item.focusUntil = noon().addSeconds(60);
    store->upsertTask(item);
    EXPECT_EQ(ids(store->state().personalFocusTasks), (QList<QUuid>{item.id}));
    EXPECT_EQ(ids(store->state().personalActiveTasks), (QList<QUuid>{item.id}));
    EXPECT_TRUE(store->state().focusTasks.isEmpty());

    // A completed focus task stays, after the open ones.
    TaskItem open = task(personal.id, 9);
    open.focusUntil = noon().addSeconds(60);
    item.isCompleted = true;
    store->upsertTask(open);
    store->upsertTask(item);
    EXPECT_TRUE(store->state().personalActiveTasks.findKey(item.id) == nullptr);
    // item keeps the slot it held before completion, ahead of open.
    EXPECT_EQ(ids(store->state().personalFocusTasks), (QList<QUuid>{item.id, open.id})); // replaced in place

    // A focusUntil in the past drops open from the focus list.
    open.focusUntil = noon().addSeconds(-60);
    store->upsertTask(open);
    EXPECT_EQ(ids(store->state().personalFocusTasks), (QList<QUuid>{item.id}));
}

// Removing one assignee drops only that user's rank and working rows. Clearing the assignees drops
// them all.
TEST_F(MacDataStoreTaskWritesTest, LosingTheAssignmentDropsThatPersonsRankAndWorkingMark)
{
    TaskItem item = task(team.id, 1);
    item.assigneeIds = QList<QUuid>{alice, bob};
    store->upsertTask(item);
    MacDataStoreTestPeer::state(*store).ranks =
        StoreList<TaskPipelineRank>::fromList({rank(item.id, alice), rank(item.id, bob)});
    MacDataStoreTestPeer::state(*store).pipelineWorking =
        StoreList<TaskPipelineWorking>::fromList({working(item.id, alice), working(item.id, bob)});

    item.assigneeIds = QList<QUuid>{alice};
    store->upsertTask(item);
    EXPECT_EQ(store->state().ranks.toList(), (QList<TaskPipelineRank>{rank(item.id, alice)}));
    EXPECT_EQ(store->state().pipelineWorking.toList(), (QList<TaskPipelineWorking>{working(item.id, alice)}));

    // reset() leaves assigneeIds without a value, which counts as no assignees.
    item.assigneeIds.reset();
    store->upsertTask(item);
    EXPECT_TRUE(store->state().ranks.isEmpty());
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
}

// A task of an archived project is not listed and leaves the revision alone, yet its rank row is
// still removed. A task of an unknown project asks for one realtime refresh instead, and nothing
// is saved.
TEST_F(MacDataStoreTaskWritesTest, TasksOfHiddenOrUnknownProjectsChangeNoList)
{
    Project archived = teamProject();
    archived.isArchived = true;
    MacDataStoreTestPeer::applyProject(*store, archived, alice);
    TaskItem hidden = task(archived.id, 1);
    // No assignees, so the other user's rank row for this task no longer matches an assignment.
    hidden.assigneeIds = QList<QUuid>{};
    MacDataStoreTestPeer::state(*store).ranks = StoreList<TaskPipelineRank>::fromList({rank(hidden.id, bob)});
    const qint64 revision = store->revision();

    store->upsertTask(hidden);
    EXPECT_TRUE(store->state().ranks.isEmpty());
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_EQ(store->revision(), revision);
    EXPECT_EQ(realtimeRefreshes, 0);

    store->upsertTask(task(QUuid::createUuid(), 1));
    EXPECT_EQ(realtimeRefreshes, 1);
    EXPECT_EQ(store->revision(), revision);
    EXPECT_EQ(saves, 0);
}

// Each of the five writes is tried in cold, loading and failed, then in ready with invalidated
// access, then in ready with no owner. None bumps the revision, adds a task or triggers a save.
TEST_F(MacDataStoreTaskWritesTest, WritesAreRefusedUnlessTheStoreIsReadyWithValidAccess)
{
    const auto tryAll = [&] {
        store->upsertTask(task(team.id, 1));
        store->removeTasks({QUuid::createUuid()});
        store->markTasksSeen({QUuid::createUuid()}, noon());
        store->syncRanks({});
        store->syncWorking({});
    };
    const qint64 revision = store->revision();
    for (const auto kind : {MacDataStore::Phase::cold, MacDataStore::Phase::loading, MacDataStore::Phase::failed}) {
        MacDataStoreTestPeer::setPhase(*store, {kind, {}});
        tryAll();
    }
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::ready, {}});
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;
    tryAll();
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = false;
    MacDataStoreTestPeer::setOwner(*store, std::nullopt);
    tryAll();
    EXPECT_EQ(store->revision(), revision);
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_EQ(saves, 0);
}

// An empty removal is a no-op. Removing a task takes it out of the active and completed lists
// along with its rank and working rows. Removing an unknown id still bumps the revision, so there
// are two bumps in all.
TEST_F(MacDataStoreTaskWritesTest, RemovingTasksTakesThemOutOfEveryListWithTheirPipelineRows)
{
    const TaskItem a = task(team.id, 1);
    const TaskItem b = task(team.id, 2);
    store->upsertTask(a);
    store->upsertTask(b);
    MacDataStoreTestPeer::state(*store).completedByProject.insert(
        team.id, StoreList<TaskItem>::fromList({a}, &TaskListOrder::openTask));
    MacDataStoreTestPeer::state(*store).ranks =
        StoreList<TaskPipelineRank>::fromList({rank(a.id, bob), rank(b.id, bob)});
    MacDataStoreTestPeer::state(*store).pipelineWorking =
        StoreList<TaskPipelineWorking>::fromList({working(a.id, bob)});

    const qint64 revision = store->revision();
    store->removeTasks({});
    EXPECT_EQ(store->revision(), revision);
    store->removeTasks({a.id});
    EXPECT_EQ(ids(store->state().activeTasks), (QList<QUuid>{b.id}));
    EXPECT_TRUE(store->state().completedByProject.value(team.id).isEmpty());
    EXPECT_EQ(store->state().ranks.toList(), (QList<TaskPipelineRank>{rank(b.id, bob)}));
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
    store->removeTasks({QUuid::createUuid()});
    EXPECT_EQ(store->revision(), revision + 2);
}

// markTasksSeen keeps the later of the stored and given read times for each task, and adds an
// owner row for a task not yet seen.
TEST_F(MacDataStoreTaskWritesTest, MarkingSeenNeverMovesAReadTimeBack)
{
    const QUuid viewed = QUuid::createUuid();
    const QUuid fresh = QUuid::createUuid();
    MacDataStoreTestPeer::state(*store).taskViews = {TaskView{alice, viewed, noon()}};
    store->markTasksSeen({viewed, fresh}, noon().addSeconds(-60));
    EXPECT_EQ(store->state().taskViews,
              (QList<TaskView>{{alice, viewed, noon()}, {alice, fresh, noon().addSeconds(-60)}}));
    // A later time does move the stored read time forward.
    store->markTasksSeen({viewed}, noon().addSeconds(60));
    EXPECT_EQ(store->state().taskViews.first().lastReadAt, noon().addSeconds(60));
}

// After syncWorking, only bob's mark on the open task remains. The owner's mark has no rank row,
// and the mark on the completed focus-only task is dropped although it has one. Clearing the ranks
// then clears all working marks.
TEST_F(MacDataStoreTaskWritesTest, SyncedRanksAndWorkingMarksStayJoined)
{
    const TaskItem open = task(team.id, 1);
    store->upsertTask(open);
    TaskItem focusOnly = task(team.id, 2);
    focusOnly.isCompleted = true;
    focusOnly.focusUntil = noon().addSeconds(600);
    store->upsertTask(focusOnly);

    store->syncRanks({rank(open.id, bob), rank(focusOnly.id, bob)});
    store->syncWorking({working(open.id, bob), working(open.id, alice), working(focusOnly.id, bob)});
    EXPECT_EQ(store->state().pipelineWorking.toList(), (QList<TaskPipelineWorking>{working(open.id, bob)}));
    EXPECT_TRUE(store->state().pipelineWorkingReady);

    store->syncRanks({});
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
}
