/*
 * Tests the search model's local pass over a store whose workspace state each test writes directly
 * through the test peer. The constructor makes the store ready for a fixed viewer and lays out
 * five projects; each test adds tasks, builds a model on manual timers so the server search never
 * fires, sets a query and checks listing order, caps, highlight movement and reruns on store
 * revisions, some through the panel that wraps the model.
 */
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"
#include "store/TaskListOrder.h"
#include "support/QtTestApp.h"
#include "ui/search/MacSearchPanel.h"
#include "viewmodels/search/MacSearchModel.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

const QUuid viewer{QStringLiteral("10000000-0000-4000-8000-000000000001")};

Project projectNamed(const QString &name, bool archived = false, bool personal = false)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = name;
    project.isArchived = archived;
    project.isPersonal = personal;
    return project;
}

TaskItem taskIn(const Project &project, const QString &title, qint64 createdSeconds, bool completed = false)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.projectId = project.id;
    task.createdAt = Timestamp::fromSeconds(createdSeconds);
    task.isCompleted = completed;
    return task;
}

QStringList titlesOf(const QList<MacSearchResult> &results)
{
    QStringList titles;
    for (const MacSearchResult &result : results)
        titles.append(result.taskHit() ? result.taskHit()->task.title : result.projectHit()->name);
    return titles;
}

// A workspace laid out in a ready store by hand; the server leg never runs, since the timers
// only move when a test moves them.
class MacSearchModelStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    MacSearchModelStoreTest()
    {
        MacDataStoreServices services;
        services.currentUserId = [] { return std::optional<QUuid>(viewer); };
        store = std::make_unique<MacDataStore>(std::move(services));
        // Marks the store ready for the viewer; together with feedsReady below, this is the setup
        // under which the first test expects isStoreReady.
        MacDataStoreTestPeer::makeReady(*store, viewer);
        // Every test starts from these five projects; some tests append more.
        state().projects = {team, archived, personal, bucket, other};
        state().feedsReady = true;
    }

    MacWorkspaceState &state() { return MacDataStoreTestPeer::state(*store); }

    std::unique_ptr<MacSearchModel> makeModel()
    {
        // Default environment apart from the timers, so no debounce fires on its own.
        TaskPageEnvironment environment;
        environment.timers = timers;
        return std::make_unique<MacSearchModel>(viewer, store->makeTaskStoreSource(viewer), environment);
    }

    std::shared_ptr<zelvor::async::ManualTimerSource> timers = std::make_shared<zelvor::async::ManualTimerSource>();
    std::unique_ptr<MacDataStore> store;
    const Project team = projectNamed(QStringLiteral("Website"));
    const Project other = projectNamed(QStringLiteral("alpha plan"));
    const Project archived = projectNamed(QStringLiteral("Old plan"), true);
    const Project personal = projectNamed(QStringLiteral("My plan"), false, true);
    const Project bucket = projectNamed(QStringLiteral("__personal__plan"));
};

TEST_F(MacSearchModelStoreTest, TheStorePassListsTeamTasksOnceOpenFirstNewestFirst)
{
    const TaskItem olderOpen = taskIn(team, QStringLiteral("Plan launch"), 100);
    const TaskItem newerOpen = taskIn(other, QStringLiteral("plan review"), 200);
    const TaskItem done = taskIn(team, QStringLiteral("Plan retro"), 300, true);
    // The task created at 200 is also placed in focusTasks below, so the expected list shows it
    // once although two lists hold it.
    state().activeTasks = StoreList<TaskItem>::fromList({olderOpen, newerOpen}, &TaskListOrder::openTask);
    state().focusTasks = StoreList<TaskItem>::fromList({newerOpen});
    state().completedByProject.insert(team.id, StoreList<TaskItem>::fromList({done}));
    state().personalActiveTasks = StoreList<TaskItem>::fromList({taskIn(personal, QStringLiteral("Plan dentist"), 400)},
                                                                &TaskListOrder::openTask);
    state().completedByProject.insert(
        archived.id, StoreList<TaskItem>::fromList({taskIn(archived, QStringLiteral("Plan old"), 500, true)}));

    const auto model = makeModel();
    // Leading spaces, a trailing newline and upper case are ignored, and three titles match.
    // Order: the open task created at 200, then the open one at 100, then the completed one at
    // 300; the personal task at 400 and the archived project's task at 500 are left out.
    model->setQuery(QStringLiteral("  PLAN\n"));

    EXPECT_TRUE(model->isStoreReady());
    EXPECT_EQ(titlesOf(model->taskResults()), QStringList({"plan review", "Plan launch", "Plan retro"}));
    EXPECT_EQ(model->taskMatchTotal(), 3);
    // Archived, personal and "__personal__" projects stay out; names ascend case aside.
    EXPECT_EQ(titlesOf(model->projectResults()), QStringList({"alpha plan"}));
    ASSERT_TRUE(model->taskResults().front().taskHit()->project);
    EXPECT_EQ(model->taskResults().front().taskHit()->project->id, other.id);
    // With no earlier highlight, the first listed hit is selected.
    EXPECT_EQ(model->selectedId(), model->taskResults().front().id());
}

TEST_F(MacSearchModelStoreTest, TheListIsCappedWhileTheTotalCountsEveryMatch)
{
    QList<TaskItem> tasks;
    // Eleven tasks and six extra projects all contain draft; the lists stop at the display caps
    // while the total still says 11.
    for (int i = 0; i < 11; ++i)
        tasks.append(taskIn(team, QStringLiteral("Draft %1").arg(i), i));
    state().activeTasks = StoreList<TaskItem>::fromList(tasks, &TaskListOrder::openTask);
    QList<Project> projects;
    for (int i = 0; i < 6; ++i)
        projects.append(projectNamed(QStringLiteral("Draft project %1").arg(i)));
    state().projects += projects;

    const auto model = makeModel();
    model->setQuery(QStringLiteral("draft"));

    EXPECT_EQ(model->taskResults().size(), MacSearchModel::taskDisplayCap);
    EXPECT_EQ(model->taskMatchTotal(), 11);
    EXPECT_EQ(model->projectResults().size(), MacSearchModel::projectDisplayCap);
}

TEST_F(MacSearchModelStoreTest, TheHighlightStaysOnAListedHitMovesWithinTheListAndClearsWithIt)
{
    const TaskItem first = taskIn(team, QStringLiteral("Budget review"), 300);
    const TaskItem second = taskIn(team, QStringLiteral("Budget draft"), 200);
    state().activeTasks = StoreList<TaskItem>::fromList({first, second}, &TaskListOrder::openTask);
    state().projects += projectNamed(QStringLiteral("Budget"));
    // The panel takes the model and exposes it as rows; the tester checks every change those rows
    // make against Qt's item-model rules and fails the test at once on a breach.
    MacSearchPanel panel(MacSearchPanel::Parts{makeModel(), store.get(), nullptr});
    QAbstractItemModelTester tester(panel.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    MacSearchModel &model = panel.model();

    panel.setQuery(QStringLiteral("budget"));
    ASSERT_EQ(model.results().size(), 3);
    // Labels and hits: "Tasks", two tasks, "Projects", one project.
    EXPECT_EQ(panel.rows()->count(), 5);
    // Row 0 is the Tasks label, so row 1 is the first task, the one created at 300.
    EXPECT_EQ(panel.selectedRow(), 1);
    // Moving past either end clamps: minus one from the first hit stays on it, and plus five from
    // there lands on the last hit, the project at row 4.
    panel.moveSelection(-1);
    EXPECT_EQ(model.selectedId(), model.results()[0].id());
    panel.moveSelection(5);
    EXPECT_EQ(model.selectedId(), model.results()[2].id());
    EXPECT_EQ(panel.selectedRow(), 4);

    // A narrower query that still lists the highlighted hit keeps it.
    panel.hover(model.results()[1].id());
    // The hovered task's title, Budget draft, still contains budget d, so it stays highlighted.
    panel.setQuery(QStringLiteral("budget d"));
    EXPECT_EQ(model.selectedId(), QStringLiteral("task-") + UuidText::upper(second.id));
    // One that no longer lists it moves to the first hit; with none, nothing is highlighted.
    panel.setQuery(QStringLiteral("budget r"));
    // Only the first task's title contains budget r, so the highlight falls on it.
    EXPECT_EQ(model.selectedId(), QStringLiteral("task-") + UuidText::upper(first.id));
    panel.setQuery(QStringLiteral("nothing like it"));
    EXPECT_FALSE(model.selectedId());
    // With nothing highlighted, submitting does nothing and reports false.
    EXPECT_FALSE(panel.submitSelection());
    panel.setQuery(QStringLiteral(" \n "));
    EXPECT_EQ(panel.emptyMessage(), "Type to search tasks across all projects");
    // A whitespace-only query leaves no debounce timer pending.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(MacSearchModelStoreTest, AStoreRevisionRunsTheStorePassAgain)
{
    MacSearchPanel panel(MacSearchPanel::Parts{makeModel(), store.get(), nullptr});
    panel.setQuery(QStringLiteral("ship"));
    EXPECT_TRUE(panel.model().taskResults().isEmpty());

    state().activeTasks =
        StoreList<TaskItem>::fromList({taskIn(team, QStringLiteral("Ship it"), 1)}, &TaskListOrder::openTask);
    // The state was changed directly, not through the store's own updates; bumping the revision is
    // what makes the model run its store pass again.
    MacDataStoreTestPeer::bumpRevision(*store);
    EXPECT_EQ(titlesOf(panel.model().taskResults()), QStringList({"Ship it"}));
}

} // namespace
