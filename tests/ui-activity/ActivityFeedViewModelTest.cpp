/*
 * Tests the activity feed view model. The fixture readies a workspace store for a fixed viewer
 * through the test peer. The first test fills the store's state with team and personal projects,
 * tasks and events, builds the model through the factory, and checks which events reach the feed.
 * The second test feeds a timeline straight into a bare model, then checks the order and that a
 * later update inserts rows instead of resetting.
 */
#include "support/MacDataStoreTestPeer.h"

#include "platform/foundation/SystemClock.h"
#include "store/MacDataStore.h"
#include "store/TaskListOrder.h"
#include "support/QtTestApp.h"
#include "viewmodels/activity/ActivityFeedViewModel.h"
#include "viewmodels/activity/ActivityFeedViewModelFactory.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// Used both as the current user and as the author of every event and check-in.
const QUuid viewer{QStringLiteral("10000000-0000-4000-8000-000000000001")};

Project projectNamed(const QString &name, bool personal = false)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = name;
    project.isPersonal = personal;
    return project;
}

TaskItem taskIn(const Project &project, const QString &title)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.projectId = project.id;
    return task;
}

// Names the target after the action, so each row can be told apart by its action; a nullopt time
// makes an undated event.
ActivityEvent event(ActivityEvent::TargetType type, const QUuid &target, const QString &action,
                    std::optional<Timestamp> at)
{
    ActivityEvent row;
    row.id = QUuid::createUuid();
    row.userId = viewer;
    row.action = action;
    row.targetType = type;
    row.targetId = target;
    row.targetName = action;
    row.createdAt = at;
    return row;
}

// Flattens the timeline to one string per row and prefixes check-ins so they differ from events: a
// check-in with the message same reads check-in same.
QStringList actionsOf(const QList<ActivityTimelineItem> &timeline)
{
    QStringList actions;
    for (const ActivityTimelineItem &item : timeline)
        actions.append(item.checkIn() ? QStringLiteral("check-in ") + item.checkIn()->message : item.event()->action);
    return actions;
}

class ActivityFeedViewModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    ActivityFeedViewModelTest()
    {
        MacDataStoreServices services;
        services.currentUserId = [] { return std::optional<QUuid>(viewer); };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacDataStoreTestPeer::makeReady(*store, viewer);
    }

    MacWorkspaceState &state() { return MacDataStoreTestPeer::state(*store); }

    std::unique_ptr<MacDataStore> store;
    // Taken once from the real clock; every event time below is an offset from it.
    const Timestamp now = SystemClock().now();
};

TEST_F(ActivityFeedViewModelTest, EditsOfPersonalProjectsAndTheirTasksStayOutOfTheTeamFeed)
{
    const Project team = projectNamed(QStringLiteral("Website"));
    const Project personal = projectNamed(QStringLiteral("Errands"), true);
    const Project bucket = projectNamed(QStringLiteral("__personal__maya"));
    const TaskItem teamTask = taskIn(team, QStringLiteral("Launch"));
    const TaskItem ownOpenTask = taskIn(personal, QStringLiteral("Dentist"));
    const TaskItem ownFocusTask = taskIn(bucket, QStringLiteral("Groceries"));
    state().projects = {team, personal, bucket};
    state().activeTasks = StoreList<TaskItem>::fromList({teamTask}, &TaskListOrder::openTask);
    state().personalActiveTasks = StoreList<TaskItem>::fromList({ownOpenTask}, &TaskListOrder::openTask);
    state().personalFocusTasks = StoreList<TaskItem>::fromList({ownFocusTask});
    state().personalTasksReady = true;
    state().feedsReady = true;
    using Type = ActivityEvent::TargetType;
    state().activity = {
        event(Type::task, teamTask.id, QStringLiteral("team task"), now.addSeconds(-10)),
        event(Type::task, ownOpenTask.id, QStringLiteral("own open task"), now.addSeconds(-20)),
        event(Type::task, ownFocusTask.id, QStringLiteral("own focus task"), now.addSeconds(-30)),
        event(Type::project, personal.id, QStringLiteral("personal project"), now.addSeconds(-40)),
        event(Type::project, bucket.id, QStringLiteral("bucket"), now.addSeconds(-50)),
        event(Type::task, QUuid::createUuid(), QStringLiteral("unknown task"), now.addSeconds(-60)),
        event(Type::user, viewer, QStringLiteral("joined"), now.addSeconds(-70)),
    };

    const auto model = ActivityFeedViewModelFactory::make(*store, viewer, TaskPageEnvironment{});
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::loaded));
    // Newest first, three events stay: the team task (−10 s), the event whose task is in no list
    // (−60 s) and the user event (−70 s). The test expects these events to be left out: those on
    // the personal project, those on the project named like a personal bucket, and those on tasks
    // in the personal lists.
    EXPECT_EQ(actionsOf(model->timeline()), QStringList({"team task", "unknown task", "joined"}));
    EXPECT_EQ(model->rows()->count(), 3);
    const ActivityEvent *first = model->timeline().front().event();
    ASSERT_NE(first, nullptr);
    // The team task's event resolves, through its task, to the team project.
    ASSERT_TRUE(model->projectForEvent(*first));
    EXPECT_EQ(model->projectForEvent(*first)->id, team.id);
}

TEST_F(ActivityFeedViewModelTest, TheTimelineIsNewestFirstWithEventsBeforeCheckInsOfTheSameMoment)
{
    const Timestamp moment = now.addSeconds(-100);
    CheckIn sameMoment;
    sameMoment.id = QUuid::createUuid();
    sameMoment.userId = viewer;
    sameMoment.message = QStringLiteral("same");
    sameMoment.createdAt = moment;
    CheckIn latest = sameMoment;
    latest.id = QUuid::createUuid();
    latest.message = QStringLiteral("latest");
    latest.createdAt = now;
    using Type = ActivityEvent::TargetType;
    const QList<ActivityEvent> events = {
        event(Type::user, viewer, QStringLiteral("undated"), std::nullopt),
        event(Type::user, viewer, QStringLiteral("first at moment"), moment),
        event(Type::user, viewer, QStringLiteral("second at moment"), moment),
    };

    ActivityFeedViewModel model{TaskPageEnvironment{}};
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.applyTimeline(events, {sameMoment, latest}, {});

    // Newest first: latest (now), then the two events at moment in their given order, then the
    // check-in of that moment, and the undated event last.
    EXPECT_EQ(actionsOf(model.timeline()),
              QStringList({"check-in latest", "first at moment", "second at moment", "check-in same", "undated"}));

    // A new event arrives: its row alone is inserted, and the rows keep their places.
    const QList<ActivityEvent> arrived =
        QList<ActivityEvent>{event(Type::user, viewer, QStringLiteral("new"), now.addSeconds(1))} + events;
    int inserted = 0;
    QObject::connect(model.rows(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
    // A reset fails the test; only insertions are counted.
    QObject::connect(model.rows(), &QAbstractItemModel::modelReset, [] { ADD_FAILURE() << "the timeline was reset"; });
    model.applyTimeline(arrived, {sameMoment, latest}, {});
    // One row inserted and five rows kept give six.
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rows()->count(), 6);
}

} // namespace
