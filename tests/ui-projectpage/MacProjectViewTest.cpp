// The project page's controller against the local backend, in a project of its own in the demo
// workspace that Maya manages: the task column follows the view model row by row, collapsed
// sections are remembered per user and project, bulk completion never reopens a task, and a
// reveal opens the completed section and fetches the completed tasks once; a notification's task
// the page does not hold is looked up and revealed, reported gone or re-addressed. A row's context menu
// and its detail panel work through the page's model.
#include "viewmodels-tasks/TaskPageSession.h"

#include "ui-shell/FakeShellSession.h"

#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "services/tasks/TaskRepository.h"
#include "ui/projectpage/MacProjectView.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskrows/MacTaskMenuActions.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace {

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using zelvor::testing::waitUntil;

// Each test gets a fresh project row owned by Maya, a fresh presentation memory in a temporary
// folder, and a fake shell session that records reveal requests and surfaces.
class ProjectViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // The project is inserted through the admin service and Maya's workspace is then reloaded, so
    // `maya.project(projectId)` can find it.
    void SetUp() override
    {
        auto admin = DemoBackend::service();
        Json row{{"id", UuidText::lowerUtf8(projectId)},
                 {"name", marker.toStdString()},
                 {"organization_name", "Harborview Studio"},
                 {"member_ids", Json::array({UuidText::lowerUtf8(DemoBackend::maya)})},
                 {"is_personal", false},
                 {"is_archived", false}};
        run(admin->from(QStringLiteral("projects")).insert(row).execute());
        maya.loadWorkspace(true);
    }

    // Tasks are removed before their project for every project the test made, including any added
    // to `extraProjects`.
    void TearDown() override
    {
        views.clear();
        auto admin = DemoBackend::service();
        for (const QUuid &project : extraProjects + QList<QUuid>{projectId}) {
            run(admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("project_id"), project).execute());
            run(admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), project).execute());
        }
    }

    // Wires one page to Maya's store, directory, both memories, the fake session and the sync's
    // notification tasks. A fatal model tester watches the column, so any inconsistent insert,
    // remove or change signal fails the test. `appear()` runs before the page is returned, so
    // callers get a page that is already live.
    MacProjectView &makeView()
    {
        MacProjectView::Parts parts;
        parts.userId = DemoBackend::maya;
        parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(*maya.store, maya.project(projectId),
                                                                            DemoBackend::maya, maya.environment());
        parts.store = maya.store;
        parts.directory = &maya.directory;
        parts.projectMemory = &projectMemory;
        parts.taskMemory = &taskMemory;
        parts.session = &session;
        parts.notificationTasks = &maya.sync->notificationTasks();
        views.push_back(std::make_unique<MacProjectView>(std::move(parts)));
        MacProjectView &view = *views.back();
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            view.column(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        view.appear();
        return view;
    }

    // The task is written to the backend and then upserted into Maya's store, so a page sees it
    // without a workspace reload.
    TaskItem createTask(const QString &title)
    {
        const TaskItem task =
            run(maya.tasks.createTask(title, maya.project(projectId), {}, 0, std::nullopt, std::nullopt, std::nullopt));
        maya.store->upsertTask(task);
        return task;
    }

    // Column item ids read `group:ID`, and the section before the first colon keeps only the
    // group. For example, `task:ABC…` yields `task`, while a header id such as `tasks` passes
    // through unchanged.
    static QStringList itemIds(const MacProjectColumnModel &column)
    {
        QStringList ids;
        for (const MacProjectColumnItem &item : column.rows())
            ids.append(item.id.section(QLatin1Char(':'), 0, 0));
        return ids;
    }

    // A name unique to this run, built from the first ten characters of a fresh id.
    const QString marker = QStringLiteral("Project view ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QUuid projectId = QUuid::createUuid();
    // Further projects a test made, removed with the page's.
    QList<QUuid> extraProjects;
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
    QTemporaryDir folder;
    // Both memories share this settings file, so collapsed sections persist across pages within
    // one test but never across tests.
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    MacProjectPresentationMemory projectMemory{defaults};
    MacTaskPagePresentationMemory taskMemory{defaults};
    FakeShellSession session;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // Declared after `testers`, so the pages are destroyed before the testers watching their
    // columns.
    std::vector<std::unique_ptr<MacProjectView>> views;
};

TEST_F(ProjectViewTest, TheColumnFollowsTheModelRowByRowAndCollapsingIsRemembered)
{
    createTask(QStringLiteral("Draft brief"));
    MacProjectView &view = makeView();
    // The page shows its column only once loading has settled.
    ASSERT_TRUE(waitUntil([&] { return view.content() == u"column"; }));
    // One section header followed by one task row.
    EXPECT_EQ(itemIds(*view.column()), (QStringList{"tasks", "task"}));
    EXPECT_EQ(view.subtitle(), "1 open task");

    // The spies are attached only now, so the initial build is not counted.
    QSignalSpy resets(view.column(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(view.column(), &QAbstractItemModel::rowsInserted);
    createTask(QStringLiteral("Book venue"));
    ASSERT_TRUE(waitUntil([&] { return view.column()->count() == 3; }));
    // The second task arrives as a single inserted row, not a rebuild.
    EXPECT_EQ(inserted.size(), 1) << "a new task is one inserted row";

    // Collapsing removes the task row but keeps the header, and must do it without a reset.
    view.toggleTasksSection();
    EXPECT_EQ(itemIds(*view.column()), QStringList{"tasks"});
    EXPECT_EQ(resets.size(), 0);

    // A new page of the same project starts collapsed; the completed section starts hidden.
    views.clear();
    // Testers are cleared along with the pages they watched, so the new page's tester is the only
    // one left.
    testers.clear();
    MacProjectView &again = makeView();
    // The collapse was stored in `projectMemory` for Maya and this project, so the new page reads
    // it back.
    EXPECT_FALSE(again.tasksExpanded());
    EXPECT_FALSE(again.showsCompletedSection());
    again.toggleTasksSection();
    // Expanding again clears the stored entry instead of storing an expanded state.
    EXPECT_TRUE(projectMemory.collapsedSections(DemoBackend::maya, projectId).isEmpty());
}

TEST_F(ProjectViewTest, BulkCompleteNeverReopensAPickedCompletedTask)
{
    const TaskItem open = createTask(QStringLiteral("Send invoices"));
    const TaskItem done = createTask(QStringLiteral("Order badges"));
    // The completion is written to the backend and the workspace reloaded, so the store holds the
    // task as completed.
    run(maya.tasks.completeTask(done.id));
    maya.loadWorkspace(true);
    MacProjectView &view = makeView();
    view.setShowsCompletedSection(true);
    // The completed task is listed only after the section is shown and its tasks arrive.
    ASSERT_TRUE(waitUntil([&] { return view.model()->completedTasks().size() == 1; }));

    // Only the completed task picked: the bar's Complete leaves it completed.
    view.toggleSelectionMode();
    // Row taps take the id as upper-case text.
    view.tapRow(UuidText::upper(done.id));
    ASSERT_EQ(view.pickedCount(), 1);
    view.bulkComplete();
    view.tapRow(UuidText::upper(open.id));
    // The open task is tapped and Complete runs again; the check below reads both rows from the
    // backend instead of trusting the page.
    view.bulkComplete();
    ASSERT_TRUE(waitUntil([&] { return view.model()->activeTasks().isEmpty(); }));
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("tasks"));
    query.select(QStringLiteral("is_completed")).eq(QStringLiteral("project_id"), projectId);
    const Json rows = run(service->rest().execute(query)).body.toJson();
    ASSERT_EQ(rows.size(), 2u);
    for (const Json &row : rows)
        EXPECT_TRUE(row["is_completed"].get<bool>()) << "no picked task was reopened";
}

// The bulk bar's Assign popover: its roster counts the picked tasks each person is on, a click
// puts the person on every picked task, and the roster then reads them as on all of them.
TEST_F(ProjectViewTest, BulkAssignPutsAPersonOnEveryPickedTaskAndTheRosterFollows)
{
    const TaskItem first = createTask(QStringLiteral("Print posters"));
    const TaskItem second = createTask(QStringLiteral("Hang posters"));
    // A third task that is never picked, so the roster must count only the picks.
    createTask(QStringLiteral("Not picked"));
    MacProjectView &view = makeView();
    ASSERT_TRUE(waitUntil([&] { return view.model()->activeTasks().size() == 3; }));
    view.toggleSelectionMode();
    view.tapRow(UuidText::upper(first.id));
    view.tapRow(UuidText::upper(second.id));

    // Spied before the popover opens, so any roster update counts.
    QSignalSpy rosterChanges(&view, &MacProjectView::bulkAssignRosterChanged);
    view.setAssignPopoverOpen(true);
    EXPECT_EQ(view.bulkAssignRoster().taskCount, 2);
    // Neither picked task lists Maya yet.
    EXPECT_EQ(view.bulkAssignRoster().coverageOf(DemoBackend::maya), MacBulkAssignCoverage::none());

    view.assignPicked(UuidText::upper(DemoBackend::maya));
    // Reads assignees from the page's active list, where a missing assignee list counts as
    // unassigned.
    const auto assignedTo = [&](const QUuid &taskId) {
        for (const TaskItem &task : view.model()->activeTasks()) {
            if (task.id == taskId)
                return task.assigneeIds.value_or(QList<QUuid>()).contains(DemoBackend::maya);
        }
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return assignedTo(first.id) && assignedTo(second.id); }));
    // The roster is recomputed while the popover is open, not just when it is reopened.
    EXPECT_GT(rosterChanges.size(), 0) << "an open popover hears that its tasks changed";
    EXPECT_EQ(view.bulkAssignRoster().coverageOf(DemoBackend::maya), MacBulkAssignCoverage::all());
    EXPECT_TRUE(view.isSelectMode()) << "assigning keeps the picks";

    // Leaving select mode also closes the Assign popover.
    view.exitSelectionMode();
    EXPECT_FALSE(view.isAssignPopoverOpen());
}

// Right-click on a picked row acts on every pick, on an unpicked row on that row alone; the menu's
// choice writes through the page's model. The Task menu's duplicate opens the duplicate sheet.
TEST_F(ProjectViewTest, ARowMenuActsOnThePicksOfAPickedRowAndOnItsOwnTaskElsewhere)
{
    const TaskItem first = createTask(QStringLiteral("Print posters"));
    const TaskItem second = createTask(QStringLiteral("Hang posters"));
    const TaskItem other = createTask(QStringLiteral("Not picked"));
    MacProjectView &view = makeView();
    ASSERT_TRUE(waitUntil([&] { return view.model()->activeTasks().size() == 3; }));
    // Collects the ids of the tasks the row's menu would act on.
    const auto targetIds = [&](const TaskItem &task) {
        QSet<QUuid> ids;
        const std::optional<MacTaskContextMenu> menu = view.contextMenuFor(UuidText::upper(task.id));
        for (const TaskItem &target : menu->targets)
            ids.insert(target.id);
        return ids;
    };

    // A task the page does not list gets no menu at all.
    EXPECT_FALSE(view.contextMenuFor(UuidText::upper(QUuid::createUuid()))) << "no menu for a task not listed";
    ASSERT_TRUE(view.contextMenuFor(UuidText::upper(first.id)));
    EXPECT_TRUE(view.contextMenuFor(UuidText::upper(first.id))->allowsAssignment);
    // Outside select mode, a tap expands the row instead of picking it.
    view.tapRow(UuidText::upper(first.id));
    EXPECT_TRUE(view.contextMenuFor(UuidText::upper(first.id))->isExpanded);
    QSignalSpy duplicates(&view, &MacProjectView::duplicateRequested);
    // The duplicate command goes to the tapped row's task and reaches the host as a
    // `duplicateRequested` signal instead of a write.
    view.performCommand(MacTaskCommandTarget::Command::duplicate);
    ASSERT_EQ(duplicates.size(), 1);
    EXPECT_EQ(duplicates.first().first().value<TaskItem>().id, first.id);

    view.toggleSelectionMode();
    view.tapRow(UuidText::upper(first.id));
    view.tapRow(UuidText::upper(second.id));
    // The right-clicked row is picked, so the menu targets every pick.
    EXPECT_EQ(targetIds(first), (QSet<QUuid>{first.id, second.id}));
    // An unpicked row's menu targets that row alone, even while others are picked.
    EXPECT_EQ(targetIds(other), QSet<QUuid>{other.id});
    EXPECT_FALSE(view.contextMenuFor(UuidText::upper(first.id))->isExpanded) << "select mode shows rows collapsed";

    // Toggling priority through the menu's targets writes through the page's model to both picked
    // tasks.
    view.menuActions().togglePriority(view.contextMenuFor(UuidText::upper(first.id))->targets);
    const auto isPriority = [&](const QUuid &id) {
        const std::optional<TaskItem> task = view.model()->taskWithId(id);
        return task && task->isPriority.value_or(false);
    };
    ASSERT_TRUE(waitUntil([&] { return isPriority(first.id) && isPriority(second.id); }));
    EXPECT_FALSE(isPriority(other.id));
}

// A row's completion box and priority flag act on the listed task named by its id text, and reach
// the backend; an id the page does not list does nothing.
TEST_F(ProjectViewTest, TheRowTogglesActOnTheListedTaskById)
{
    const TaskItem first = createTask(QStringLiteral("Order badges"));
    const TaskItem second = createTask(QStringLiteral("Print badges"));
    MacProjectView &view = makeView();
    ASSERT_TRUE(waitUntil([&] { return view.model()->activeTasks().size() == 2; }));
    auto admin = DemoBackend::service();
    TaskRepository adminTasks(*admin);
    // Reads the task straight from the backend through an admin repository, bypassing Maya's
    // store.
    const auto stored = [&](const QUuid &id) { return *run(adminTasks.fetchTaskIfExists(id)); };

    view.togglePriorityOf(UuidText::upper(first.id));
    ASSERT_TRUE(waitUntil([&] { return stored(first.id).isPriority.value_or(false); }));
    // Lower-case id text is accepted as well as upper-case.
    view.toggleCompleteOf(UuidText::lower(second.id));
    ASSERT_TRUE(waitUntil([&] { return stored(second.id).isCompleted.value_or(false); }));
    // An unknown id and text that is not an id are both ignored without putting the page in an
    // error state.
    view.toggleCompleteOf(UuidText::upper(QUuid::createUuid()));
    view.togglePriorityOf(QStringLiteral("not an id"));
    EXPECT_FALSE(view.model()->loadState().is(TaskViewLoadState::Kind::error));
}

// The detail panel's host: it finds open and completed tasks by id, tells the panel when its tasks
// change, and takes the panel's note as a write of the task.
TEST_F(ProjectViewTest, TheDetailPanelFindsListedTasksAndWritesItsNotesThroughThePage)
{
    const TaskItem open = createTask(QStringLiteral("Send invoices"));
    const TaskItem done = createTask(QStringLiteral("Order badges"));
    run(maya.tasks.completeTask(done.id));
    maya.loadWorkspace(true);
    MacProjectView &view = makeView();
    view.setShowsCompletedSection(true);
    ASSERT_TRUE(waitUntil([&] { return view.model()->completedTasks().size() == 1; }));
    // The page's model acts as the detail panel's host.
    TaskDetailHost &host = *view.model();
    EXPECT_TRUE(host.taskWithId(open.id));
    // The completed task is found too, because the completed section was shown.
    EXPECT_TRUE(host.taskWithId(done.id));
    EXPECT_FALSE(host.taskWithId(QUuid::createUuid()));

    QObject panel;
    int changes = 0;
    // The panel object is the context the callback is tied to; each change of the tasks increments
    // `changes`.
    host.followTasks(&panel, [&] { ++changes; });
    // The note is written as an update of the task and shows up once the task is read back.
    run(host.addNote(*host.taskWithId(open.id), QStringLiteral("Call the caterer")));
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<TaskItem> task = host.taskWithId(open.id);
        return task && task->notes.value_or(QString()).contains(u"Call the caterer");
    }));
    EXPECT_GT(changes, 0) << "the panel hears that its task changed";
}

TEST_F(ProjectViewTest, ARevealOfACompletedTaskOpensTheSectionFetchesOnceAndConsumesTheRequest)
{
    const TaskItem done = createTask(QStringLiteral("Archive photos"));
    run(maya.tasks.completeTask(done.id));
    maya.loadWorkspace(true);
    MacProjectView &view = makeView();
    // A new project has no stored collapse, so this toggle collapses the tasks section before the
    // reveal.
    view.toggleTasksSection();
    QSignalSpy reveals(&view, &MacProjectView::revealRequested);

    // Setting the request acts at once: the completed section opens, the tasks section expands and
    // a fetch of completed tasks starts before any wait.
    session.setPendingReveal(MacTaskReveal{projectId, done.id, true, std::nullopt});
    EXPECT_TRUE(view.showsCompletedSection());
    EXPECT_TRUE(view.tasksExpanded()) << "a reveal opens a collapsed tasks section";
    EXPECT_TRUE(view.didRequestCompletedForReveal());
    // The request is consumed once the fetched task is revealed.
    ASSERT_TRUE(waitUntil([&] { return !session.pendingReveal(); }));
    EXPECT_TRUE(view.expansion().isExpanded(view.model()->completedTasks().first()));
    ASSERT_EQ(reveals.size(), 1);
    // The signal carries the column row to scroll to, and that row's anchor names the completed
    // task.
    EXPECT_EQ(view.column()->rows().at(reveals.first().first().toInt()).anchor, MacListAnchor::completedTask(done.id));
    // The running-request flag is cleared once the fetch's answer is handled.
    EXPECT_FALSE(view.didRequestCompletedForReveal());

    // A task the page does not hold while it holds completed tasks: nothing is fetched and the
    // request waits for the next change of the lists.
    const MacTaskReveal unknown{projectId, QUuid::createUuid(), true, std::nullopt};
    session.setPendingReveal(unknown);
    EXPECT_EQ(session.pendingReveal(), unknown);
    EXPECT_FALSE(view.didRequestCompletedForReveal());
}

TEST_F(ProjectViewTest, ANotificationsTaskThePageDoesNotHoldIsLookedUpOnce)
{
    MacProjectView &view = makeView();
    const QUuid activation = QUuid::createUuid();

    // Written elsewhere after the workspace loaded: the page learns of it only through the lookup.
    const TaskItem arrived = run(maya.tasks.createTask(QStringLiteral("Print the menus"), maya.project(projectId), {},
                                                       0, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_FALSE(view.model()->activeTasks().contains(arrived));
    session.setPendingReveal(MacTaskReveal{projectId, arrived.id, false, activation});
    // The same flag marks the notification lookup, even for an open task.
    EXPECT_TRUE(view.didRequestCompletedForReveal()) << "one lookup runs";
    ASSERT_TRUE(waitUntil([&] { return !session.pendingReveal(); }));
    // Revealing the looked-up task acknowledges the activation through the session.
    EXPECT_TRUE(session.journal.contains(QStringLiteral("acknowledge")));
    EXPECT_TRUE(view.expansion().isExpanded(arrived));
    EXPECT_FALSE(view.didRequestCompletedForReveal());

    // A task that no longer exists: the activation is acknowledged and the user told.
    session.journal.clear();
    // A task that exists nowhere: the lookup finds nothing.
    session.setPendingReveal(MacTaskReveal{projectId, QUuid::createUuid(), false, QUuid::createUuid()});
    ASSERT_TRUE(waitUntil([&] { return !session.pendingReveal(); }));
    // Acknowledgement is the only session call; no surface change is requested.
    EXPECT_EQ(session.journal, QStringList{QStringLiteral("acknowledge")});
    EXPECT_EQ(view.status(), QStringLiteral("That task is no longer available."));
}

TEST_F(ProjectViewTest, ANotificationsTaskMovedToAnotherProjectIsRevealedThere)
{
    auto admin = DemoBackend::service();
    const QUuid otherId = QUuid::createUuid();
    Json row{{"id", UuidText::lowerUtf8(otherId)},
             {"name", (marker + QStringLiteral(" other")).toStdString()},
             {"organization_name", "Harborview Studio"},
             {"member_ids", Json::array({UuidText::lowerUtf8(DemoBackend::maya)})},
             {"is_personal", false},
             {"is_archived", false}};
    run(admin->from(QStringLiteral("projects")).insert(row).execute());
    // Registered so that teardown removes this project as well.
    extraProjects.append(otherId);
    maya.loadWorkspace(true);
    // Created after the reload in the other project, so this page's lists do not hold it.
    const TaskItem moved = run(maya.tasks.createTask(QStringLiteral("Book the venue"), maya.project(otherId), {}, 0,
                                                     std::nullopt, std::nullopt, std::nullopt));
    MacProjectView &view = makeView();

    const QUuid activation = QUuid::createUuid();
    // The request names this page's project and claims the task is completed.
    session.setPendingReveal(MacTaskReveal{projectId, moved.id, true, activation});
    // The lookup finds the task in the other project, so the page asks the shell to show that
    // project.
    ASSERT_TRUE(waitUntil([&] { return session.requestedSurface() == MacSurface::project(otherId); }));
    // The request is rewritten for the other project with the task's real completed flag, and the
    // activation is kept for that page.
    EXPECT_EQ(session.pendingReveal(), (MacTaskReveal{otherId, moved.id, false, activation}))
        << "re-addressed with the task's own completed flag";
    // Nothing is acknowledged and no status is shown here, because the other project's page takes
    // over the request.
    EXPECT_TRUE(session.journal.isEmpty());
    EXPECT_TRUE(view.status().isEmpty());
}

} // namespace
