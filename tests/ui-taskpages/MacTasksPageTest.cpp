/*
 * Tests of MacTasksPage, built from Parts over a model the fixture groups from fixed tasks and
 * projects, then read back row by row through the roles of the page's flat item list. Most cases
 * drive the page through its own actions (tapRow, togglePick, performCommand, or a regroup of its
 * model) and check the roles, counts and signals that follow. Others add a store, day clock,
 * calendar or session to Parts, or hand the page to a host, and check how it follows them. A
 * QAbstractItemModelTester watches each page's items, and cases that give a page a store drop the
 * tester and page before the store goes out of scope.
 */
#include "ui/taskpages/MacTasksPage.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksPageHost.h"
#include "ui/taskpages/TaskPageFactory.h"
#include "ui/taskrows/MacAssigneeRosterModel.h"

#include "TaskPagesFixtures.h"
#include "design/QmlEngineServices.h"
#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"
#include "support/ScriptedStoreSync.h"
#include "support/TasksPageFixture.h"
#include "ui-shell/FakeShellSession.h"
#include "viewmodels/tasks/TaskListRowModel.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace taskpages_fixtures;
using Command = MacTaskCommandTarget::Command;
using Role = MacTasksListModel::Role;

// A page over a model grouped from fixed rows, without a store or backend: what it shows and how
// its selection, expansion, renaming, menu bridge and toast behave.
class MacTasksPageTest : public ::testing::Test {
protected:
    // Runs once before any case, so a Qt application exists before a page, model or timer is made.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Every case starts from tasks 1 and 2 under project 10 (Alpha) and task 3 under project 11
    // (Beta); a case that needs other rows or another filter calls open again.
    void SetUp() override { open({task(1, 10, "Draft"), task(2, 10, "Review"), task(3, 11, "Ship")}); }

    void open(QList<TaskItem> tasks, std::optional<SmartFilter> filter = std::nullopt,
              const std::function<void(MacTasksPage::Parts &)> &extra = {})
    {
        // Drops any earlier page before the next one is built, so only one page over the suite's
        // memory is alive at a time.
        page.reset();
        MacTasksPage::Parts parts;
        parts.userId = me;
        parts.filter = filter;
        // The fixture builds the model from the filter, the shared projects and these tasks;
        // memory points at the fixture's presentation memory, so a choice such as hiding updates
        // carries over to the next open in the same case.
        parts.model = fixture.makeModel(filter, projects, tasks);
        parts.memory = &memory;
        // extra lets a case set a store, session, day clock or calendar in the parts before the
        // page takes them.
        if (extra)
            extra(parts);
        page = std::make_unique<MacTasksPage>(std::move(parts));
        // Fatal mode stops the case at the first broken model contract, such as a bad row count or
        // signals out of order, instead of only logging it.
        tester = std::make_unique<QAbstractItemModelTester>(page->items(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Linear search on the task id role; gives -1 when no row holds task n, for example after a
    // regroup drops it.
    int rowOfTask(int n) const
    {
        for (int row = 0; row < page->items()->count(); ++row) {
            if (page->items()->index(row).data(Role::taskIdRole).toString() == text(n))
                return row;
        }
        return -1;
    }

    // Ids of every item in list order, including rows that are not tasks, such as week buckets
    // (b:…) and sidebar sections (s:…).
    QStringList itemIds() const
    {
        QStringList ids;
        for (const MacTasksListItem &item : page->items()->items())
            ids.append(item.id);
        return ids;
    }

    // Reads one role of the row whose task id equals taskId; with no matching row an invalid
    // QVariant comes back, so toBool() on a dropped task reads false.
    QVariant role(const QString &taskId, Role which) const
    {
        for (int row = 0; row < page->items()->count(); ++row) {
            const QModelIndex index = page->items()->index(row);
            if (index.data(Role::taskIdRole).toString() == taskId)
                return index.data(which);
        }
        return {};
    }

    // Task ids are compared as upper-case UUID text, the same text the task id role must return
    // for rowOfTask and role to find a row.
    static QString text(int n) { return UuidText::upper(id(n)); }

    const QUuid me = TasksPageFixture::userId;
    TasksPageFixture fixture;
    QTemporaryDir folder;
    // Declared after folder because members are built in declaration order and the defaults file
    // path comes from the folder.
    zelvor::settings::UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    MacTaskPagePresentationMemory memory{defaults};
    const QList<Project> projects = {project(10, "Alpha"), project(11, "Beta")};
    std::unique_ptr<MacTasksPage> page;
    // Declared after page, so it is destroyed before the page whose items it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Three tasks in two projects flatten into one section row, then each project row followed by its
// task rows, in the fixture's order.
TEST_F(MacTasksPageTest, ListsSectionsProjectsAndTasksWithTheirCounts)
{
    EXPECT_EQ(page->title(), QStringLiteral("All Tasks"));
    EXPECT_EQ(page->countsLine(), QStringLiteral("3 tasks across 2 projects"));
    EXPECT_EQ(page->scrollMemoryKey(), QStringLiteral("tasks:all"));
    QStringList kinds;
    for (int row = 0; row < page->items()->count(); ++row)
        kinds.append(page->items()->index(row).data(Role::kindRole).toString());
    EXPECT_EQ(kinds, (QStringList{"section", "project", "task", "task", "project", "task"}));
}

// A page made over a ready store marks the tasks in an assignee's pipeline from its first rows
// on, not only once the store changes again.
TEST_F(MacTasksPageTest, TheFirstRowsMarkTasksInAnAssigneesPipeline)
{
    TaskItem ranked = task(1, 10, "Draft"), unranked = task(2, 10, "Review");
    ranked.assigneeIds = unranked.assigneeIds = QList<QUuid>{id(7)};
    MacDataStoreServices services;
    services.currentUserId = [this] { return std::optional<QUuid>(me); };
    MacDataStore store(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = me;
    payload.projects = projects;
    payload.activeTasks = {ranked, unranked};
    // Only task 1 gets a rank for assignee 7; task 2 has the same assignee but no rank, so it must
    // read as outside the pipeline.
    payload.ranks = {TaskPipelineRank{ranked.id, id(7), 1024, std::nullopt, std::nullopt}};
    store.hydrateFromDisk(payload);
    // Hydrating from disk must leave the store ready, because the case is about a page made over a
    // store that is already ready.
    ASSERT_TRUE(store.phase().is(MacDataStore::Phase::ready));

    open({ranked, unranked}, std::nullopt, [&](MacTasksPage::Parts &parts) { parts.store = &store; });
    EXPECT_TRUE(role(text(1), Role::isInPipelineRole).toBool());
    EXPECT_FALSE(role(text(2), Role::isInPipelineRole).toBool());
    // The tester watches the page's item list, so it goes before the page.
    tester.reset();
    page.reset(); // before the store it watches
}

// A store revision that names one task redraws that task's row only; one of the ranks (or any
// change the store cannot name by task) redraws every task row's pipeline mark.
TEST_F(MacTasksPageTest, AStoreRevisionRedrawsOnlyTheRowsItNames)
{
    MacDataStoreServices services;
    services.currentUserId = [this] { return std::optional<QUuid>(me); };
    MacDataStore store(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = me;
    payload.projects = projects;
    payload.activeTasks = {task(1, 10, "Draft"), task(2, 10, "Review"), task(3, 11, "Ship")};
    store.hydrateFromDisk(payload);
    ASSERT_TRUE(store.phase().is(MacDataStore::Phase::ready));
    open(payload.activeTasks, std::nullopt, [&](MacTasksPage::Parts &parts) { parts.store = &store; });

    QSignalSpy redrawn(page->items(), &QAbstractItemModel::dataChanged);
    store.upsertTask(task(2, 10, "Reviewed"));
    // Upserting task 2 must give exactly one dataChanged, with both its top-left and bottom-right
    // on task 2's row.
    ASSERT_EQ(redrawn.count(), 1);
    EXPECT_EQ(redrawn.first().at(0).value<QModelIndex>().row(), rowOfTask(2));
    EXPECT_EQ(redrawn.first().at(1).value<QModelIndex>().row(), rowOfTask(2));

    redrawn.clear();
    // ofOtherRows is a change the store cannot pin to a task; the loop merges every dataChanged
    // range, since the redraw may come in more than one.
    MacDataStoreTestPeer::bumpRevision(store, MacStoreChange::ofOtherRows());
    QSet<int> rows;
    for (const QList<QVariant> &signal : redrawn) {
        for (int row = signal.at(0).value<QModelIndex>().row(); row <= signal.at(1).value<QModelIndex>().row(); ++row)
            rows.insert(row);
    }
    // Only task rows are expected: the section and project rows must fall outside every redrawn
    // range.
    EXPECT_EQ(rows, (QSet<int>{rowOfTask(1), rowOfTask(2), rowOfTask(3)}));
    tester.reset();
    page.reset(); // before the store it watches
}

// The list holds no tasks of its own: a task row shows the model's row of the task, and a change
// of that row alone (an edit, a pick) redraws it.
TEST_F(MacTasksPageTest, TaskRowsShowAndFollowTheModelsRows)
{
    TaskListRowModel *rows = page->model().rows();
    EXPECT_EQ(rows->rowCount(), 3);
    // A second tester checks the row model itself while the case edits and regroups it.
    QAbstractItemModelTester rowsTester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy redrawn(page->items(), &QAbstractItemModel::dataChanged);

    // replaceTask edits the task in place; the page must show the new title and also hand out the
    // new TaskItem through taskRole.
    page->model().replaceTask(task(2, 10, "Reviewed"));
    EXPECT_EQ(role(text(2), Role::titleRole).toString(), QStringLiteral("Reviewed"));
    EXPECT_EQ(role(text(2), Role::taskRole).value<TaskItem>().title, QStringLiteral("Reviewed"));
    ASSERT_GE(redrawn.count(), 1);
    // There may be more than one redraw, but the latest must start at task 2's row.
    EXPECT_EQ(redrawn.last().at(0).value<QModelIndex>().row(), rowOfTask(2));

    page->toggleSelectionMode();
    page->togglePick(text(3));
    EXPECT_TRUE(role(text(3), Role::isPickedRole).toBool());
    EXPECT_FALSE(role(text(1), Role::isPickedRole).toBool());

    // Regrouped down to task 2 alone, the row model holds one row and the page's list rebuilds as
    // section, project, task, which puts task 2 at row 2.
    page->model().regroup(projects, {task(2, 10, "Review")}, std::nullopt, me);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->rows().first().task.id, id(2));
    EXPECT_EQ(rowOfTask(2), 2) << "the page's list follows too";
    EXPECT_EQ(role(text(2), Role::titleRole).toString(), QStringLiteral("Review"));
}

TEST_F(MacTasksPageTest, ExpandingFollowsOneTaskPerProjectAndFeedsTheTaskMenu)
{
    // Task 1 (Alpha) and task 3 (Beta) are in different projects, so both stay expanded; task 3,
    // the latest, becomes the menu's target.
    page->tapRow(text(1));
    page->tapRow(text(3));
    EXPECT_TRUE(role(text(1), Role::isExpandedRole).toBool());
    EXPECT_EQ(page->commandTargetTasks().first().id, id(3));
    EXPECT_TRUE(page->commands().primaryIsExpanded());
    EXPECT_EQ(page->commands().selectionCount(), 1);

    // Task 2 shares Alpha with task 1, so expanding it collapses task 1.
    page->tapRow(text(2));
    EXPECT_FALSE(role(text(1), Role::isExpandedRole).toBool());
    EXPECT_TRUE(role(text(2), Role::isExpandedRole).toBool());

    page->performCommand(Command::toggleExpanded);
    EXPECT_FALSE(role(text(2), Role::isExpandedRole).toBool()) << "the menu acts on the latest expansion";
    // Task 3 is still expanded, so once task 2 collapses it is the target again.
    EXPECT_EQ(page->commandTargetTasks().first().id, id(3));
}

TEST_F(MacTasksPageTest, SelectionModeCollapsesRowsEndsRenamingAndPicksOnTap)
{
    page->tapRow(text(1));
    // rename acts on the expanded task 1.
    page->performCommand(Command::rename);
    EXPECT_EQ(page->renamingTaskId(), id(1));

    // Entering selection mode drops the expansion and the rename, so the menu has no target until
    // something is picked.
    page->toggleSelectionMode();
    EXPECT_TRUE(page->isSelectMode());
    EXPECT_EQ(page->selectButtonSymbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(role(text(1), Role::isExpandedRole).toBool());
    EXPECT_EQ(page->renamingTaskId(), std::nullopt);
    EXPECT_EQ(page->commandTargetTasks().size(), 0);

    // In selection mode a tap picks rather than expands; tapping 3 and then 1 still gives task 1
    // first among the targets.
    page->tapRow(text(3));
    page->tapRow(text(1));
    EXPECT_TRUE(role(text(3), Role::isPickedRole).toBool());
    EXPECT_FALSE(role(text(3), Role::isExpandedRole).toBool());
    EXPECT_EQ(page->pickedCount(), 2);
    EXPECT_EQ(page->commandTargetTasks().first().id, id(1)) << "picked tasks in list order";

    // Leaving selection mode must also close the assign popover opened here.
    page->setAssignPopoverOpen(true);
    page->exitSelectionMode();
    EXPECT_FALSE(page->isSelectMode());
    EXPECT_FALSE(page->isAssignPopoverOpen());
    EXPECT_EQ(page->selectButtonSymbol(), QStringLiteral("checklist"));
}

TEST_F(MacTasksPageTest, TaskMenuCommands)
{
    QSignalSpy duplicates(page.get(), &MacTasksPage::duplicateRequested);
    // selectAll is called without entering selection mode first and still picks all three tasks.
    page->performCommand(Command::selectAll);
    EXPECT_EQ(page->pickedCount(), 3);
    page->performCommand(Command::duplicate);
    EXPECT_EQ(duplicates.count(), 0) << "only one target can be duplicated";

    // Unpicking 1 and 2 leaves task 3 alone; select all then brings the count back to 3.
    page->togglePick(text(1));
    page->togglePick(text(2));
    page->performCommand(Command::selectAll);
    EXPECT_EQ(page->pickedCount(), 3) << "select all keeps the picks and adds the rest";

    // Down to task 3 alone again, a single target, so duplicate now fires once.
    page->togglePick(text(1));
    page->togglePick(text(2));
    page->performCommand(Command::duplicate);
    EXPECT_EQ(duplicates.count(), 1);

    // Renaming the one picked task leaves selection mode and starts renaming task 3.
    page->performCommand(Command::rename);
    EXPECT_FALSE(page->isSelectMode());
    EXPECT_EQ(page->renamingTaskId(), id(3));
    EXPECT_TRUE(role(text(3), Role::isRenamingRole).toBool());
    // Committing ends the rename even when the title is unchanged.
    page->commitRename(text(3), QStringLiteral("Ship"));
    EXPECT_EQ(page->renamingTaskId(), std::nullopt);
}

// Every change of the picks redraws the rows and re-reads the picked tasks: picking one task at a
// time made select-all over a long list quadratic.
TEST_F(MacTasksPageTest, SelectAllPicksEveryListedTaskInOneChange)
{
    page->toggleSelectionMode();
    // One earlier pick checks that the single change covers the kept pick as well as the added
    // ones.
    page->togglePick(text(2));
    // The spies are made after the earlier pick, so they count only the signals of select all.
    QSignalSpy picks(&page->model(), &TasksViewModel::selectedIdsChanged);
    QSignalSpy selection(page.get(), &MacTasksPage::selectionChanged);
    page->performCommand(Command::selectAll);
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(page->model().selectedIdSet(), (QSet<QUuid>{id(1), id(2), id(3)}));
    EXPECT_TRUE(role(text(3), Role::isPickedRole).toBool());
    EXPECT_EQ(page->commands().selectionCount(), 3);
}

// The bulk assign popover's coverage follows the picked tasks while it is open: after an assign
// lands the person reads as on every task, so the next click on them takes them off again.
TEST_F(MacTasksPageTest, AnOpenBulkAssignPopoverFollowsThePickedTasksAssignees)
{
    TaskItem draft = task(1, 10, "Draft"), review = task(2, 10, "Review");
    draft.assigneeIds = QList<QUuid>{id(7)};
    open({draft, review, task(3, 11, "Ship")});
    tester.reset(); // the host ends the page with the test
    MacTasksPage &shown = *page;
    MacTasksPageHost host;
    // The host takes ownership of the page; shown is a reference that stays valid while the host
    // lives.
    host.adopt(std::move(page));
    MacAssigneeRosterModel roster;
    shown.toggleSelectionMode();
    shown.togglePick(text(1));
    shown.togglePick(text(2));
    // Ties the roster to the host's page before the popover opens.
    host.prepareBulkAssign(&roster);
    shown.setAssignPopoverOpen(true);
    // Task 1 has assignee 7 and task 2 does not, so 7 covers 1 of the 2 picked tasks.
    EXPECT_EQ(roster.roster().coverageOf(id(7)), MacBulkAssignCoverage::partial(1));

    review.assigneeIds = QList<QUuid>{id(7)};
    // Regrouping with task 2 assigned too makes 7 cover both picks.
    shown.model().regroup(projects, {draft, review, task(3, 11, "Ship")}, std::nullopt, me);
    EXPECT_EQ(roster.roster().coverageOf(id(7)), MacBulkAssignCoverage::all()) << "the assign landed";

    // Now tasks 2 and 3 are picked; only task 2 has 7, so the coverage is 1 of 2 tasks.
    shown.togglePick(text(1));
    shown.togglePick(text(3));
    EXPECT_EQ(roster.roster().coverageOf(id(7)), MacBulkAssignCoverage::partial(1)) << "the picks changed";
    EXPECT_EQ(roster.taskCount(), 2);

    shown.setAssignPopoverOpen(false);
    // The spy starts after the popover closes, so only the pick change that follows is counted.
    QSignalSpy revised(&shown, &MacTasksPage::bulkAssignRosterChanged);
    shown.togglePick(text(3));
    EXPECT_EQ(revised.count(), 0) << "a closed popover is not kept current";
}

TEST_F(MacTasksPageTest, DeleteConfirmationNamesItsTargets)
{
    // With nothing expanded or picked, a delete request has no targets and shows no dialog.
    page->performCommand(Command::requestDelete);
    EXPECT_FALSE(page->isDeleteConfirmPresented()) << "nothing expanded or picked";

    page->tapRow(text(2));
    page->performCommand(Command::requestDelete);
    EXPECT_TRUE(page->isDeleteConfirmPresented());
    // A single target is named by its title between curly quotes.
    EXPECT_EQ(page->deleteTitle(), QStringLiteral("Delete \u201CReview\u201D?"));
    page->cancelDelete();
    EXPECT_FALSE(page->isDeleteConfirmPresented());
    // Cancelling also clears the targets, not only the dialog.
    EXPECT_TRUE(page->deleteTargets().isEmpty());
}

TEST_F(MacTasksPageTest, ARegroupThatDropsTheExpandedOrRenamedTaskForgetsIt)
{
    page->tapRow(text(1));
    page->performCommand(Command::rename);
    const int rowsBefore = page->items()->count();
    // Task 1 was expanded and being renamed; dropping it removes only its row (Alpha still holds
    // task 2), ends the rename, empties the expansion recency and recounts to 2 tasks.
    page->model().regroup(projects, {task(2, 10, "Review"), task(3, 11, "Ship")}, std::nullopt, me);
    EXPECT_EQ(page->items()->count(), rowsBefore - 1);
    EXPECT_EQ(page->renamingTaskId(), std::nullopt);
    EXPECT_TRUE(page->expansion().recency().isEmpty());
    EXPECT_EQ(page->countsLine(), QStringLiteral("2 tasks across 2 projects"));
}

TEST_F(MacTasksPageTest, ARegroupThatKeepsTheExpandedTaskKeepsItExpanded)
{
    page->tapRow(text(1));
    // Task 1 stays by id though its title changed, so its expansion survives the regroup.
    page->model().regroup(projects, {task(1, 10, "Write"), task(3, 11, "Ship")}, std::nullopt, me);
    EXPECT_TRUE(role(text(1), Role::isExpandedRole).toBool());
    EXPECT_EQ(page->expansion().recency().size(), 1);
}

TEST_F(MacTasksPageTest, ShowingUpdatesIsRememberedForTheUser)
{
    page->setShowsUpdatesOnTasks(false);
    EXPECT_TRUE(page->hidesTaskUpdates());
    EXPECT_TRUE(memory.hidesTaskUpdates(me));
    // The choice is kept per user: another user id still reads as showing updates.
    EXPECT_FALSE(memory.hidesTaskUpdates(id(8)));
    // The new page uses the same memory as the one that stored the choice.
    open({task(1, 10)});
    EXPECT_FALSE(page->showsUpdatesOnTasks()) << "a new page starts from the remembered choice";
    page->setShowsUpdatesOnTasks(true);
    EXPECT_FALSE(memory.hidesTaskUpdates(me));
}

TEST_F(MacTasksPageTest, ANewerToastReplacesTheOlderAndKeepsItsOwnTime)
{
    // The pauses put the first check 3.2 s after First and 1.7 s after Second, then give Second up
    // to 2 s more to clear on its own timer.
    page->showStatus(QStringLiteral("First"), false);
    zelvor::testing::processEventsFor(1500);
    page->showStatus(QStringLiteral("Second"), true);
    zelvor::testing::processEventsFor(1700);
    EXPECT_EQ(page->status(), QStringLiteral("Second")) << "the first timer leaves the newer message";
    EXPECT_TRUE(page->statusIsError());
    EXPECT_TRUE(zelvor::testing::waitUntil([&] { return page->status().isEmpty(); }, 2000));
}

TEST_F(MacTasksPageTest, EmptyAndLoadedStates)
{
    // Loaded with no groups under a filter, the page shows the empty state; the counts line for 0
    // tasks and 0 groups is empty.
    open({}, SmartFilter::overdue);
    EXPECT_EQ(page->content(), QStringLiteral("empty"));
    EXPECT_EQ(page->messageTitle(), QStringLiteral("Nothing overdue"));
    EXPECT_EQ(page->messageSymbol(), QStringLiteral("checkmark.seal"));
    EXPECT_EQ(page->countsLine(), QString());
    EXPECT_EQ(page->title(), SmartFilter(SmartFilter::overdue).title());
}

TEST_F(MacTasksPageTest, RowsArrivingAboveKeepTheRowUnderTheEyeInPlace)
{
    QSignalSpy moves(page.get(), &MacTasksPage::scrollAnchorMoved);
    const int shipRow = rowOfTask(3);
    // Notes task 3's row as the anchor; the offset of 10 expected below is the second value, 300,
    // taken from the third, 310.
    page->noteScrollPlace(shipRow, 300, 310, 0);

    // Task 4 joins project 10 above Ship, pushing Ship down one row, so the anchor moves to
    // shipRow + 1.
    page->model().regroup(projects, {task(1, 10), task(2, 10), task(4, 10, "New"), task(3, 11, "Ship")}, std::nullopt,
                          me);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.last().at(0).toInt(), rowOfTask(3));
    EXPECT_EQ(moves.last().at(0).toInt(), shipRow + 1);
    EXPECT_DOUBLE_EQ(moves.last().at(1).toDouble(), 10) << "as far into the row as before";

    // Tasks 1 and 2 leave from above; Ship moves up and the anchor follows it.
    page->model().regroup(projects, {task(4, 10, "New"), task(3, 11, "Ship")}, std::nullopt, me);
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves.last().at(0).toInt(), rowOfTask(3));

    // With Ship gone, another row takes the anchor, with no offset into it.
    page->model().regroup(projects, {task(4, 10, "New")}, std::nullopt, me);
    ASSERT_EQ(moves.count(), 3) << "the row left: the nearest surviving row takes its place";
    EXPECT_DOUBLE_EQ(moves.last().at(1).toDouble(), 0);

    // Noting row 0 with zero offsets marks the list as scrolled to its top.
    page->noteScrollPlace(0, 0, 0, 0);
    page->model().regroup(projects, {task(5, 10), task(4, 10, "New")}, std::nullopt, me);
    EXPECT_EQ(moves.count(), 3) << "a list at its top lets new rows show";
}

TEST_F(MacTasksPageTest, ThisWeekMovesTasksToTheirNewDayAtMidnight)
{
    const CalendarContext system = CalendarContext::system();
    // A manual clock lets the case cross midnight without waiting.
    auto clock = std::make_shared<ManualClock>(system.now());
    const CalendarContext calendar(system.timeZone(), system.locale(), system.firstWeekday(), clock);
    // The timer source runs on the same manual clock, so the day clock sees the time the case
    // sets.
    MacDayClock dayClock(calendar, std::make_shared<zelvor::async::ManualTimerSource>(clock.get()),
                         [zone = calendar.timeZone()] { return zone; });
    TaskItem due = task(1, 10, "Due tomorrow");
    // Due at noon of the next day, so one whole day later it falls on the new today.
    due.dueDate = calendar.addDays(calendar.startOfDay(clock->now()), 1)->addMicros(12LL * 3600 * 1000000);

    open({due}, SmartFilter::thisWeek, [&](MacTasksPage::Parts &parts) {
        parts.dayClock = &dayClock;
        parts.calendar = calendar;
    });
    EXPECT_TRUE(itemIds().contains(QStringLiteral("b:tomorrow")));

    clock->advanceSeconds(24 * 3600);
    // Asks the day clock to check for a new day at once instead of waiting for its timer.
    dayClock.rollDayIfNeeded(QStringLiteral("test"));
    EXPECT_TRUE(itemIds().contains(QStringLiteral("b:today"))) << itemIds().join(u' ').toStdString();
    EXPECT_FALSE(itemIds().contains(QStringLiteral("b:tomorrow")));
}

TEST_F(MacTasksPageTest, ARefreshRequestOfTheSessionReloadsTheTasks)
{
    FakeShellSession session;
    open({task(1, 10)}, std::nullopt, [&](MacTasksPage::Parts &parts) { parts.session = &session; });
    // A ready store: only a forced refresh loads it again.
    MacDataStoreServices services;
    services.currentUserId = [this] { return std::optional<QUuid>(me); };
    MacDataStore store(std::move(services));
    MacDataCachePayload payload;
    payload.ownerId = me;
    payload.projects = projects;
    store.hydrateFromDisk(payload);
    MacLoadedWorkspace loaded;
    loaded.userId = me;
    loaded.projects = projects;
    store.applyLoadedWorkspace(loaded);
    ScriptedStoreSync sync(store);
    int loads = 0;
    // The scripted sync counts workspace loads instead of fetching anything.
    sync.onLoadWorkspace = [&loads](QUuid, zelvor::async::CancellationToken) -> QCoro::Task<> {
        ++loads;
        co_return;
    };
    // The page's model reads from the store from here on, so the refresh below reaches the
    // scripted sync.
    page->model().setSource(store.makeTaskStoreSource(me));

    // Bumps the session's refresh token and announces it; the page must answer with one forced
    // load.
    session.refresh += 1;
    emit session.refreshTokenChanged();
    EXPECT_TRUE(zelvor::testing::waitUntil([&] { return loads > 0; }, 2000)) << "a forced load";
    EXPECT_EQ(loads, 1);
    tester.reset();
    page.reset(); // before the store it reads
}

TEST_F(MacTasksPageTest, SidebarSectionsRegroupTheListWhileItIsShown)
{
    const auto section = [](const char *sectionId, const char *label, qint64 position, QList<QString> projectIds) {
        SidebarSection value;
        value.id = QString::fromLatin1(sectionId);
        value.label = QString::fromLatin1(label);
        value.position = position;
        value.projectIds = std::move(projectIds);
        return value;
    };
    // Two sections with one project each give the rows s:a and s:b.
    page->setSidebarSections(QList<SidebarSection>{section("a", "Design", 0, {UuidText::upper(id(10))}),
                                                   section("b", "Launch", 1, {UuidText::upper(id(11))})});
    EXPECT_EQ(itemIds().filter(QRegularExpression(QStringLiteral("^s:[ab]$"))),
              (QStringList{QStringLiteral("s:a"), QStringLiteral("s:b")}));

    // Renamed, and the second section's project moved into it.
    page->setSidebarSections(QList<SidebarSection>{
        section("a", "Product", 0, {UuidText::upper(id(10)), UuidText::upper(id(11))}), section("b", "Launch", 1, {})});
    // The pattern keeps only ids with no slash after s:, so only s:a remains: section b, now
    // without projects, gives no row.
    EXPECT_EQ(itemIds().filter(QRegularExpression(QStringLiteral("^s:[^/]*$"))), QStringList{QStringLiteral("s:a")});
    EXPECT_EQ(page->items()->index(0).data(Role::titleRole).toString(), QStringLiteral("Product"));
    // Section a now holds both projects, so its count is all 3 tasks.
    EXPECT_EQ(page->items()->index(0).data(Role::countRole).toInt(), 3);
}

// A reused delegate turns into a week heading a moment before its tone role is refreshed, so
// every row of This Week, whatever its kind, names a tone the heading can draw.
TEST_F(MacTasksPageTest, EveryRowOfThisWeekNamesADrawableTone)
{
    const CalendarContext calendar = CalendarContext::system();
    TaskItem due = task(1, 10, "Due tomorrow");
    due.dueDate = calendar.addDays(calendar.startOfDay(calendar.now()), 1)->addMicros(12LL * 3600 * 1000000);
    open({due}, SmartFilter::thisWeek);
    // The tones the week heading can draw; every row, not only headings, must name one of them.
    const QStringList tones{"amber", "sky", "violet", "indigo", "emerald"};
    QStringList kinds;
    for (int row = 0; row < page->items()->count(); ++row) {
        const QModelIndex index = page->items()->index(row);
        kinds.append(index.data(Role::kindRole).toString());
        EXPECT_TRUE(tones.contains(index.data(Role::toneRole).toString()))
            << "row " << row << " of kind " << kinds.last().toStdString();
    }
    EXPECT_EQ(kinds, (QStringList{"week", "project", "task"}));
    // Row 0 is the heading of the tomorrow bucket that holds task 1.
    EXPECT_EQ(page->items()->index(0).data(Role::toneRole).toString(), QStringLiteral("sky"));
}

// A page host QML made asks its engine for the task page factory the application gave it; a host
// in an engine that was given none opens nothing.
TEST_F(MacTasksPageTest, AHostOpensThePagesItsEnginesFactoryMakes)
{
    // Records each request, so the case can check who was asked for and how often.
    struct FixtureFactory final : TaskPageFactory {
        TasksPageFixture &fixture;
        QList<Project> projects;
        QList<std::pair<QUuid, std::optional<SmartFilter>>> asked;

        FixtureFactory(TasksPageFixture &fixture, QList<Project> projects)
            : fixture(fixture), projects(std::move(projects))
        {
        }
        MacTasksPage::Parts tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter) override
        {
            asked.append({user, filter});
            MacTasksPage::Parts parts;
            parts.userId = user;
            parts.filter = filter;
            parts.model = fixture.makeModel(filter, projects, {task(1, 10, "Draft")});
            return parts;
        }
    } factory(fixture, projects);

    // An engine given no factory: the host finds none and opens no page.
    QQmlEngine bare;
    MacTasksPageHost unequipped;
    QQmlEngine::setContextForObject(&unequipped, bare.rootContext());
    unequipped.open(text(1), QStringLiteral("all"), nullptr);
    EXPECT_EQ(unequipped.page(), nullptr);

    QQmlEngine engine;
    QmlEngineServices::provide<TaskPageFactory>(engine, factory);
    MacTasksPageHost host;
    QQmlEngine::setContextForObject(&host, engine.rootContext());
    QSignalSpy changed(&host, &MacTasksPageHost::pageChanged);
    // The user goes in as upper-case UUID text and the filter as its id; the page must come back
    // with both.
    host.open(UuidText::upper(me), SmartFilter(SmartFilter::thisWeek).id(), nullptr);
    ASSERT_NE(host.page(), nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(host.page()->userId(), me);
    EXPECT_TRUE(host.page()->filter() == std::optional<SmartFilter>(SmartFilter::thisWeek));
    ASSERT_EQ(factory.asked.size(), 1);
    EXPECT_EQ(factory.asked.first().first, me);

    // Text that is not a UUID is turned away before the factory is asked.
    host.open(QStringLiteral("not a user"), QStringLiteral("all"), nullptr);
    EXPECT_EQ(factory.asked.size(), 1) << "no page for an id that is not one";
}
