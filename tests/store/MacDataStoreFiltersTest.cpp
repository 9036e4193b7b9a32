/*
 * Checks the pure filter helpers of MacWorkspaceScope and the TaskListOrder::completion comparator
 * on hand-built rows, then checks the store's pruning through the test peer. The local rank and
 * mark helpers give every row the same fixed values apart from task and user, so rows built from
 * the same pair compare equal and the expected lists can be written with the same helpers.
 */
#include "StoreTestFixture.h"
#include "store/MacWorkspaceScope.h"
#include "store/TaskListOrder.h"
#include "support/MacDataStoreTestPeer.h"

namespace {

// Position 1 and empty trailing fields are fixed, so two ranks differ only in their task and user
// ids.
TaskPipelineRank rank(const QUuid &taskId, const QUuid &userId)
{
    return {taskId, userId, 1, {}, {}};
}
// Both timestamps are fixed, so marks for the same task and user compare equal.
TaskPipelineWorking mark(const QUuid &taskId, const QUuid &userId)
{
    return {taskId, userId, Timestamp::fromSeconds(10), Timestamp::fromSeconds(5)};
}

} // namespace

class MacDataStoreFiltersTest : public StoreTest {
protected:
    // New ids for each test, since the fixture object is rebuilt per test.
    const QUuid heldTask = QUuid::createUuid();
    const QUuid goneTask = QUuid::createUuid();
};

TEST_F(MacDataStoreFiltersTest, PipelineRowsStayOnlyForHeldTasksAndRankedPeople)
{
    const auto ranks = StoreList<TaskPipelineRank>::fromList({rank(heldTask, alice), rank(goneTask, alice)});
    const auto marks =
        StoreList<TaskPipelineWorking>::fromList({mark(heldTask, alice), mark(heldTask, bob), mark(goneTask, alice)});

    // Keeps only ranks whose task is in the held set, so Alice's rank on goneTask is dropped.
    const auto keptRanks = MacWorkspaceScope::heldRanks(ranks, {heldTask});
    EXPECT_EQ(keptRanks.toList(), (QList<TaskPipelineRank>{rank(heldTask, alice)}));
    const QList<QString> keys = MacWorkspaceScope::pipelineRowKeys(keptRanks);
    ASSERT_EQ(keys.size(), 1);
    // The key is the upper-case braceless text of the task id and then the user id, joined by a
    // two-character separator: 36 + 2 + 36 = 74 characters.
    EXPECT_EQ(keys.first().size(), 74);
    EXPECT_EQ(keys.first(),
              heldTask.toString(QUuid::WithoutBraces).toUpper()
                  + "::" + alice.toString(QUuid::WithoutBraces).toUpper());

    const QSet<QString> keySet(keys.cbegin(), keys.cend());
    // Bob works on a held task he has no rank on: dropped even though Alice ranks it.
    EXPECT_EQ(MacWorkspaceScope::heldWorkingRows(marks, {heldTask}, keySet).toList(),
              (QList<TaskPipelineWorking>{mark(heldTask, alice)}));
    // With no held tasks, every row is dropped even though the rank keys match.
    EXPECT_TRUE(MacWorkspaceScope::heldWorkingRows(marks, {}, keySet).isEmpty());
    // With held tasks but no rank keys, every row is dropped too, so a row needs both a held task
    // and a matching key.
    EXPECT_TRUE(MacWorkspaceScope::heldWorkingRows(marks, {heldTask}, {}).isEmpty());
    // Keys are exact text: lower-case UUID text never matches.
    EXPECT_TRUE(MacWorkspaceScope::heldWorkingRows(marks, {heldTask}, {keys.first().toLower()}).isEmpty());
}

TEST_F(MacDataStoreFiltersTest, MapFiltersKeepOnlyTheGivenIds)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QHash<QUuid, Timestamp> latest{{a, noon()}, {b, noon()}};
    // An empty id set gives an empty map, not the input unchanged.
    EXPECT_TRUE(MacWorkspaceScope::keepEntriesForIds(latest, {}).isEmpty());
    // Ids in the set that are not in the map add nothing.
    EXPECT_EQ(MacWorkspaceScope::keepEntriesForIds(latest, {a, QUuid::createUuid()}),
              (QHash<QUuid, Timestamp>{{a, noon()}}));

    const QHash<QUuid, StoreList<TaskItem>> completed{{a, {}}, {b, {}}};
    // The same helper works for a map whose values are task lists, so it goes by keys alone.
    EXPECT_EQ(MacWorkspaceScope::keepEntriesForIds(completed, {a}).keys(), (QList<QUuid>{a}));
}

TEST_F(MacDataStoreFiltersTest, TrackerStepsAreGroupedByProjectInArrivalOrder)
{
    const QUuid projectA = QUuid::createUuid();
    const QUuid projectB = QUuid::createUuid();
    QList<TrackerStep> steps;
    // Project A appears first and third, so grouping must keep both A steps in the order they
    // arrived.
    for (const QUuid &projectId : {projectA, projectB, projectA}) {
        TrackerStep step;
        step.id = QUuid::createUuid();
        step.projectId = projectId;
        steps.append(step);
    }
    const auto grouped = MacWorkspaceScope::groupTrackerStepsByProject(steps);
    EXPECT_EQ(grouped.size(), 2);
    // Within a group, the steps keep their input order: index 0 before index 2.
    EXPECT_EQ(grouped.value(projectA), (QList<TrackerStep>{steps[0], steps[2]}));
    EXPECT_TRUE(MacWorkspaceScope::groupTrackerStepsByProject({}).isEmpty());
}

TEST_F(MacDataStoreFiltersTest, CompletedTaskOrderPutsTheLatestFirstAndUndatedLast)
{
    // The tasks have no project because only completion times and ids matter to this comparator.
    TaskItem today = task(QUuid(), 1);
    today.completedAt = noon();
    TaskItem yesterday = task(QUuid(), 1);
    yesterday.completedAt = noon().addSeconds(-86400);
    TaskItem undated = task(QUuid(), 1);
    TaskItem sameLow = today;
    // Both copies share today's completion time and differ only in the last digit of their ids, to
    // show how ties are broken.
    sameLow.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-00000000000A"));
    TaskItem sameHigh = today;
    sameHigh.id = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-00000000000B"));

    EXPECT_TRUE(TaskListOrder::completion(today, yesterday));
    EXPECT_FALSE(TaskListOrder::completion(yesterday, today));
    // A task without a completion time sorts after any dated one.
    EXPECT_TRUE(TaskListOrder::completion(yesterday, undated));
    // On equal completion times the higher id comes first.
    EXPECT_TRUE(TaskListOrder::completion(sameHigh, sameLow));
    // The comparator is strict: a task never orders before itself, as sorted containers need.
    EXPECT_FALSE(TaskListOrder::completion(sameLow, sameLow));
}

TEST_F(MacDataStoreFiltersTest, PruningKeepsOnlyDataOfHeldProjectsAndTasks)
{
    const QUuid project = QUuid::createUuid();
    const QUuid goneProject = QUuid::createUuid();
    MacDataStoreTestPeer::state(*store).ranks =
        StoreList<TaskPipelineRank>::fromList({rank(heldTask, alice), rank(goneTask, alice)});
    MacDataStoreTestPeer::state(*store).pipelineWorking =
        StoreList<TaskPipelineWorking>::fromList({mark(heldTask, alice), mark(goneTask, alice)});
    const auto event = [](ActivityEvent::TargetType type, const QUuid &target) {
        ActivityEvent row;
        row.targetType = type;
        row.targetId = target;
        return row;
    };
    const ActivityEvent keptTaskEvent = event(ActivityEvent::TargetType::task, heldTask);
    // An event aimed at a user is kept, since it names neither a project nor a task.
    const ActivityEvent personEvent = event(ActivityEvent::TargetType::user, QUuid::createUuid());
    MacDataStoreTestPeer::state(*store).activity = {keptTaskEvent, event(ActivityEvent::TargetType::task, goneTask),
                                                    event(ActivityEvent::TargetType::project, goneProject),
                                                    personEvent};
    // workspaceEvent has no project id and is kept; goneEvent belongs to a project outside the
    // held set and is dropped.
    CalendarItem workspaceEvent;
    workspaceEvent.id = QUuid::createUuid();
    CalendarItem goneEvent;
    goneEvent.projectId = goneProject;
    MacDataStoreTestPeer::state(*store).calendarItems = {workspaceEvent, goneEvent};
    AppNotification notice;
    notice.taskId = goneTask;
    MacDataStoreTestPeer::state(*store).notifications = {notice};
    MacDataStoreTestPeer::state(*store).commentsByProject.insert(goneProject, {});

    // Only project and heldTask are held, so every row tied to goneTask or goneProject should go.
    MacDataStoreTestPeer::pruneDetachedData(*store, {project}, {heldTask});
    EXPECT_EQ(store->state().ranks.toList(), (QList<TaskPipelineRank>{rank(heldTask, alice)}));
    EXPECT_EQ(store->state().pipelineWorking.toList(), (QList<TaskPipelineWorking>{mark(heldTask, alice)}));
    EXPECT_EQ(store->state().activity, (QList<ActivityEvent>{keptTaskEvent, personEvent}));
    EXPECT_EQ(store->state().calendarItems, (QList<CalendarItem>{workspaceEvent}));
    // The only notification points at goneTask, so the list ends up empty.
    EXPECT_TRUE(store->state().notifications.isEmpty());
    // Comments are keyed by project, and goneProject's entry is removed.
    EXPECT_TRUE(store->state().commentsByProject.isEmpty());
}
