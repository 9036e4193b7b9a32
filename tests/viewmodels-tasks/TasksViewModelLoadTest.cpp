/*
 * Checks how TasksViewModel pages built from the signed-in store list and update tasks. For each
 * smart filter, the listed ids are compared with a set recomputed here from the store's own state,
 * and the group order is checked. Other tests cover a single-row store change, a forced refresh
 * that keeps the page loaded, losing access, selection across edits that move rows in or out of a
 * filter, and a burst of realtime refresh requests collapsing into one forced load.
 */
#include "TaskPageTest.h"
#include <QtCore/QCollator>

#include "services/domain/MembershipRules.h"
#include "support/EventLoopWait.h"

#include <QtTest/QSignalSpy>

using zelvor::testing::DemoBackend;

namespace {

class TasksViewModelLoadTest : public TaskPageTest {
protected:
    // Each test starts from a loaded store, so a page made afterwards can hydrate from it at once.
    void SetUp() override { maya.loadWorkspace(); }

    // What the page must list: the store's tasks of team projects that the filter accepts now.
    QSet<QUuid> expectedIds(std::optional<SmartFilter> filter)
    {
        // The expectation is rebuilt from store state: the active tasks, plus the recently
        // completed ones for thisWeek only. These are kept to non-archived team projects, then run
        // through the filter as the maya user at the current time. With no filter, every task of
        // such a project counts.
        QList<TaskItem> tasks = maya.store->state().activeTasks.toList();
        // `recentlyCompletedTasks` is optional; when the store holds none, nothing is added.
        if (filter == SmartFilter::thisWeek && maya.store->state().recentlyCompletedTasks)
            tasks.append(maya.store->state().recentlyCompletedTasks->toList());
        QSet<QUuid> teamProjects;
        for (const Project &project : maya.store->state().projects) {
            // A project with no `isArchived` value counts as not archived.
            if (!project.isArchived.value_or(false) && isTeamProject(project))
                teamProjects.insert(project.id);
        }
        const CalendarContext calendar = CalendarContext::system();
        QSet<QUuid> ids;
        for (const TaskItem &task : tasks) {
            if (teamProjects.contains(task.projectId)
                && (!filter || filter->matches(task, DemoBackend::maya, calendar.now(), calendar)))
                ids.insert(task.id);
        }
        return ids;
    }
};

} // namespace

TEST_F(TasksViewModelLoadTest, EachSmartFilterListsTheMatchingTasksOfTeamProjectsGroupedInProjectOrder)
{
    // Fill the lists the filters look at: one task for each of the dated and flagged filters.
    createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("overdue"), {DemoBackend::maya},
               Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() - 3 * 86'400));
    createTask(maya, DemoBackend::mobileApp, QStringLiteral("unassigned"));
    // A forced reload after the two upserts, so every filter below runs over the workspace as
    // loaded, the overdue task (3 × 86,400 = 259,200 s in the past) and the unassigned one
    // included.
    maya.loadWorkspace(true);

    // `std::nullopt` builds the unfiltered page; each other entry adds one smart filter.
    const std::optional<SmartFilter> filters[] = {
        std::nullopt,         SmartFilter::important, SmartFilter::assigned, SmartFilter::unassigned,
        SmartFilter::overdue, SmartFilter::thisWeek,  SmartFilter::stale};
    for (const std::optional<SmartFilter> &filter : filters) {
        SCOPED_TRACE(filter ? filter->id().toStdString() : std::string("all"));
        TasksViewModel &page = makePage(maya, filter);
        // A page made from an already loaded store is loaded at once, with no wait.
        EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::loaded));
        const QList<QUuid> listed = listedIds(page);
        // Compared as sets, because the group order is checked on its own below.
        EXPECT_EQ(QSet<QUuid>(listed.cbegin(), listed.cend()), expectedIds(filter));
        // The flat row model has one row per listed task, with no header rows.
        EXPECT_EQ(page.rows()->rowCount(), listed.size());
        for (const TasksProjectGroup &group : page.groups()) {
            EXPECT_FALSE(group.tasks.isEmpty());
            EXPECT_TRUE(isTeamProject(group.project));
            if (filter == SmartFilter::thisWeek) {
                // Open tasks first, then the completed ones of the week.
                EXPECT_TRUE(std::is_partitioned(group.tasks.cbegin(), group.tasks.cend(),
                                                [](const TaskItem &task) { return task.isOpen(); }));
            }
        }
        // Maya's own organisation first, then by name; other tests may add projects of other organisations.
        const auto isOwn = [](const Project &project) {
            // A project with no organisation name also counts as the user's own.
            const QString organization = project.organizationName.value_or(QString());
            return organization.isEmpty() || organization == QStringLiteral("Harborview Studio");
        };
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Adjacent groups are compared. An own project never follows a foreign one. On the same
        // side, names rise under a case-insensitive collator, so "alpha" before "Beta" passes.
        for (qsizetype i = 1; i < page.groups().size(); ++i) {
            const Project &previous = page.groups()[i - 1].project;
            const Project &current = page.groups()[i].project;
            EXPECT_FALSE(!isOwn(previous) && isOwn(current));
            if (isOwn(previous) == isOwn(current)) {
                EXPECT_LE(collator.compare(previous.name, current.name), 0);
            }
        }
    }
}

TEST_F(TasksViewModelLoadTest, AStoreChangeOfOneTaskChangesOnlyItsRow)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("row"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    const int row = page.rows()->rowOf(task.id);
    ASSERT_GE(row, 0);
    // The spies start after the page is built, so they count only what the rename causes.
    QSignalSpy resets(page.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(page.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(page.rows(), &QAbstractItemModel::rowsInserted);

    // Only the title changes, through the store and not through the page.
    maya.store->upsertTask(task.withTitle(marker + QStringLiteral(" renamed")));

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    // A single dataChanged whose top-left and bottom-right are both the task's row: one row, not a
    // range or a reset.
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), row);
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), row);
    EXPECT_EQ(page.rows()->data(page.rows()->index(row), TaskListRowModel::titleRole).toString(),
              marker + QStringLiteral(" renamed"));
}

TEST_F(TasksViewModelLoadTest, LoadKeepsAShownStateDuringTheRefreshAndLossOfAccessEmptiesThePage)
{
    TasksViewModel &page = makePage(maya, std::nullopt);
    ASSERT_FALSE(page.groups().isEmpty());
    // A pick made before access is lost, to show that losing access clears it.
    page.enterSelectMode();
    page.togglePicked(page.groups().first().tasks.first().id);
    std::vector<TaskViewLoadState::Kind> seen;
    // The store's feeds may still arrive after this test: the connection ends with the test.
    QObject connectionScope;
    QObject::connect(&page, &TasksViewModel::loadStateChanged, &connectionScope,
                     [&] { seen.push_back(page.loadState().kind); });

    zelvor::testing::run(page.load(true));
    // The forced load emits no state change, so the page never passes through a loading state
    // while it shows rows.
    EXPECT_TRUE(seen.empty()); // loaded all along
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::loaded));

    // The page learns of it from the store, not from a channel of its own.
    maya.store->revokeAccess(maya.userId);
    // Revoking access clears groups, rows, select mode and picks, and leaves the store's
    // access-changed error as the state.
    EXPECT_TRUE(page.groups().isEmpty());
    EXPECT_EQ(page.rows()->rowCount(), 0);
    EXPECT_FALSE(page.isSelectMode());
    EXPECT_TRUE(page.selectedIdSet().isEmpty());
    EXPECT_EQ(page.loadState(), TaskViewLoadState::error(MacDataStore::accessChangedMessage));
}

TEST_F(TasksViewModelLoadTest, SelectionFollowsListOrderAndEditsLeavingOrJoiningTheFilterMoveTheRow)
{
    const TaskItem first = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("first"));
    const TaskItem second = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("second"));
    TasksViewModel &page = makePage(maya, SmartFilter::unassigned);
    page.enterSelectMode();
    // Picked in reverse of creation order, so the order check below can't pass just because picks
    // are kept in pick order.
    page.togglePicked(second.id);
    page.togglePicked(first.id);
    // Entering select mode while already in it leaves the two picks in place.
    page.enterSelectMode(); // keeps the picks
    const QList<TaskItem> picked = page.tasksWithIds(page.selectedIdSet());
    ASSERT_EQ(picked.size(), 2);
    // `tasksWithIds` returns the picks in the order the page lists them.
    EXPECT_EQ(listedIds(page).indexOf(picked[0].id) < listedIds(page).indexOf(picked[1].id), true);

    // Assigned now: it leaves the unassigned page and the picks, and the store has the edit.
    page.applyTaskUpdate(first.withAssigneeIds({DemoBackend::maya}));
    // An assignee takes the task out of the unassigned filter, and with it out of the picks.
    EXPECT_FALSE(listedIds(page).contains(first.id));
    EXPECT_EQ(page.selectedIdSet(), QSet<QUuid>{second.id});
    EXPECT_EQ(maya.store->state().activeTasks.findKey(first.id)->assigneeIds, QList<QUuid>{DemoBackend::maya});

    // Unassigned again while not listed: the filtered page reloads once and lists it again.
    page.applyTaskUpdate(first.withAssigneeIds({}));
    // Clearing the assignees makes it match the filter again. The page reaches it through one
    // forced load, polled until it shows.
    EXPECT_TRUE(
        zelvor::testing::waitUntil([&] { return page.forcedLoadCount() == 1 && listedIds(page).contains(first.id); }));

    // The unfiltered page never lists a personal task: an edit of one starts no reload.
    TasksViewModel &all = makePage(maya, std::nullopt);
    // Created on the server only and never upserted into the store, so no page of this session
    // lists it.
    const TaskItem personal = createHiddenTask(QStringLiteral("personal"));
    all.applyTaskUpdate(personal.withAssigneeIds({DemoBackend::maya}));
    // A personal task can't join the unfiltered page, so the edit starts no reload.
    EXPECT_EQ(all.forcedLoadCount(), 0);
    EXPECT_FALSE(listedIds(all).contains(personal.id));
}

TEST_F(TasksViewModelLoadTest, RealtimeRefreshRequestsInABurstCauseOneForcedLoad)
{
    TasksViewModel &page = makePage(maya, std::nullopt);
    // Three requests with no event loop run between them.
    for (int i = 0; i < 3; ++i)
        page.scheduleRealtimeRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.forcedLoadCount() == 1; }, 5'000));
    // Waits 400 ms more to catch a second forced load coming in late.
    QTest::qWait(400);
    EXPECT_EQ(page.forcedLoadCount(), 1);
}
