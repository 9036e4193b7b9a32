// The sidebar's list wired to the workspace store of the seeded demo workspace: its sections,
// groups and task counts as the store holds them. Reads only.
#include "viewmodels-tasks/TaskPageSession.h"

#include "support/QtTestApp.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include <QtTest/QAbstractItemModelTester>

namespace {

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

class ProjectsStoreTest : public ::testing::Test {
protected:
    // The Qt application is created once for the whole suite, before any test builds a session or
    // view model.
    static void SetUpTestSuite() { ensureQtApp(); }
};

} // namespace

TEST_F(ProjectsStoreTest, SeededWorkspaceShowsItsSectionsAndTheStoresCounts)
{
    TaskPageSession maya(QStringLiteral("maya"), DemoBackend::maya);
    maya.loadWorkspace();
    ProjectsViewModel list(maya.environment());
    // The fatal tester checks the row model's signals and state through every change in the test.
    QAbstractItemModelTester tester(list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    int animations = 0;
    // The number of animateNextChange signals is counted so the regrouping below can be shown to
    // trigger no animation.
    QObject::connect(&list, &ProjectsViewModel::animateNextChange, [&animations] { ++animations; });
    // Wiring makes the store the list's source. The lambda supplies the regroup animation.
    ProjectViewModelFactories::wireProjectsViewModel(*maya.store, list, maya.userId,
                                                     [] { return ProjectsRegroupAnimation::standard(); });
    EXPECT_TRUE(list.showsEmptySections());
    run(list.loadIfNeeded());
    ASSERT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loaded)) << list.loadState().message.toStdString();

    QStringList labels;
    for (const ProjectsGroup &group : list.groups())
        labels.append(group.label);
    ASSERT_GE(labels.size(), 2);
    // Only the first two labels are checked, because the seeded workspace may hold more sections.
    EXPECT_EQ(labels.mid(0, 2), (QStringList{"Product", "Growth"}));
    const ProjectsGroup &product = list.groups()[0];
    EXPECT_TRUE(product.containsProject(DemoBackend::websiteRelaunch));
    EXPECT_TRUE(product.containsProject(DemoBackend::mobileApp));
    EXPECT_TRUE(list.groups()[1].containsProject(DemoBackend::marketing));
    EXPECT_FALSE(list.projectWithId(DemoBackend::mayaPersonalBucket));
    EXPECT_TRUE(list.canManageLocalProjects());

    // The counts are the store's open tasks of each listed project.
    const TaskStoreSnapshot snapshot = maya.store->snapshotForOwner(maya.userId);
    // The expected counts are built from the store's own snapshot of open tasks. The -1 default
    // below makes a project missing from the list's counts fail.
    QHash<QUuid, int> expected;
    for (const TaskItem &task : snapshot.activeTasks)
        ++expected[task.projectId];
    for (const QUuid &project : {DemoBackend::websiteRelaunch, DemoBackend::mobileApp, DemoBackend::marketing}) {
        EXPECT_EQ(list.activeTaskCounts().value(project, -1), expected.value(project));
        // The overdue count is only bounded, between 0 and the open count.
        EXPECT_LE(list.overdueTaskCounts().value(project, -1), expected.value(project));
        EXPECT_GE(list.overdueTaskCounts().value(project, -1), 0);
    }
    EXPECT_GT(list.activeTaskCounts().value(DemoBackend::websiteRelaunch), 0);

    // Applying the store's projects again regroups without a fetch and without animation.
    list.applyProjects(snapshot.projects, maya.directory.currentUserProfile());
    EXPECT_EQ(list.groups().first().id, product.id);
    EXPECT_EQ(animations, 0);

    // Realtime rows are the store's in this mode; losing access empties the list.
    list.handleRealtimeEvent(TaskRealtimeEvent::deleted(DemoBackend::websiteRelaunch));
    list.handleRealtimeEvent(TaskRealtimeEvent::authorizationInvalidated());
    EXPECT_TRUE(list.groups().isEmpty());
    EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loading));
    EXPECT_FALSE(list.projectMutationSource());
}

TEST_F(ProjectsStoreTest, AWiredListHearsOfLostAccessFromTheStoreNotFromTheChannel)
{
    TaskPageSession maya(QStringLiteral("maya"), DemoBackend::maya);
    maya.loadWorkspace();
    ProjectsViewModel list(maya.environment());
    ProjectViewModelFactories::wireProjectsViewModel(*maya.store, list, maya.userId,
                                                     [] { return ProjectsRegroupAnimation::standard(); });
    run(list.loadIfNeeded());
    ASSERT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loaded)) << list.loadState().message.toStdString();
    const QHash<QUuid, int> counts = list.activeTaskCounts();

    // The channel's events are the store's: while the store does not take them, nothing moves.
    emit maya.tasksRealtime.events(TaskRealtimeEvent::authorizationInvalidated());
    emit maya.tasksRealtime.events(TaskRealtimeEvent::reconcileRequested());
    EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loaded));
    EXPECT_EQ(list.activeTaskCounts(), counts);

    // Once the store follows realtime, the same authorization loss reaches the list through the
    // store and empties its groups and counts.
    maya.sync->followRealtime(maya.tasksRealtime, maya.activityRealtime);
    emit maya.tasksRealtime.events(TaskRealtimeEvent::authorizationInvalidated());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.groups().isEmpty(); }, TaskPageSession::eventTimeoutMs));
    EXPECT_TRUE(list.loadState().is(TaskViewLoadState::Kind::loading));
    EXPECT_TRUE(list.activeTaskCounts().isEmpty());
    EXPECT_FALSE(list.projectMutationSource());
}
