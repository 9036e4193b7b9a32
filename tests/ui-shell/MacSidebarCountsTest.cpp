/*
 * Checks the numbers the Mac sidebar shows beside each surface, and the rows it lists. A fixture
 * builds a ready task-store snapshot for the organization "Acme" with a team project and a
 * personal one. Each test shapes tasks, ranks, feeds or trackers into that snapshot, then runs a
 * fresh MacSidebarCounts over it with the user, the moment and a Berlin calendar. Counts map each
 * surface kind to a number, and a surface with no entry is told apart from one at zero. The last
 * test drives MacSidebarContent with hand-built inputs instead of a snapshot.
 */
#include "ShellFixtures.h"

#include "ui/shell/MacSidebarContent.h"
#include "ui/shell/MacSidebarCounts.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using namespace shell_fixtures;

namespace {

// Wednesday 12 March 2025, 10:00 in Berlin.
struct CountsFixture : ::testing::Test {
    // Berlin is an hour ahead of UTC here, so local midnight today falls at 2025-03-11T23:00Z, the
    // edge the overdue cases straddle.
    Timestamp now = at("2025-03-12T09:00:00Z");
    CalendarContext calendar = calendarAt(now);
    QUuid me = QUuid::createUuid();
    QUuid other = QUuid::createUuid();
    Project acme = project("Launch");
    // Tasks, ranks, trackers and updates put in this project are left out of the pipeline, tracker
    // and status-update counts in the tests below.
    Project personal = project("__personal__me");
    TaskStoreSnapshot snapshot;

    void SetUp() override
    {
        // Only a ready snapshot is counted; an unready one changes nothing, as the second test
        // shows.
        snapshot.isReady = true;
        // The pipeline count depends on this name: a blank one drops it to zero in the pipeline
        // test.
        snapshot.orgName = QStringLiteral("Acme");
        snapshot.projects = {acme, personal};
    }
    // Each task starts in the given project, or the team project when none is given, and is
    // created an hour before now so it is not stale; shape then edits it before it is stored. The
    // snapshot's list is rebuilt through a QList each time, and the returned copy carries the id
    // that tests need for ranks, views and updates.
    TaskItem addTask(std::function<void(TaskItem &)> shape = {}, const Project *in = nullptr)
    {
        TaskItem item = task(in ? *in : acme, now.addSeconds(-3600));
        if (shape)
            shape(item);
        QList<TaskItem> tasks = snapshot.activeTasks.toList();
        tasks.append(item);
        snapshot.activeTasks = StoreList<TaskItem>::fromList(tasks);
        return item;
    }
    // A new MacSidebarCounts per call, so each result reflects only the current snapshot and no
    // state from an earlier update.
    MacSidebarCounts::Counts countsOf()
    {
        MacSidebarCounts counts;
        counts.update(snapshot, me, now, calendar);
        return counts.counts();
    }
    // -1 marks a surface with no entry, so tests can tell a missing surface from a count of zero.
    static int of(const MacSidebarCounts::Counts &counts, MacSurface::Kind kind) { return counts.value(kind, -1); }
    // Only the task and the user are set; that pair is all the pipeline test varies.
    static TaskPipelineRank rank(const QUuid &taskId, const QUuid &userId)
    {
        TaskPipelineRank rank;
        rank.taskId = taskId;
        rank.userId = userId;
        return rank;
    }
};

TEST_F(CountsFixture, TaskSurfacesCountTheirRule)
{
    using Kind = MacSurface::Kind;
    addTask([&](TaskItem &t) { t.assigneeIds = QList<QUuid>{me}; });
    addTask([&](TaskItem &t) { t.assigneeIds = QList<QUuid>{other}; });
    addTask([](TaskItem &t) { t.assigneeIds = QList<QUuid>{}; });
    addTask([](TaskItem &t) { t.isPriority = true; });
    // Due at local midnight today: not overdue; a minute before: overdue.
    addTask([](TaskItem &t) { t.dueDate = at("2025-03-11T23:00:00Z"); });
    addTask([](TaskItem &t) { t.dueDate = at("2025-03-11T22:59:00Z"); });
    // Created exactly 7 days ago is not stale; a second earlier is.
    addTask([&](TaskItem &t) { t.createdAt = now.addSeconds(-7 * 86400); });
    addTask([&](TaskItem &t) { t.createdAt = now.addSeconds(-7 * 86400 - 1); });

    const MacSidebarCounts::Counts counts = countsOf();
    EXPECT_EQ(of(counts, Kind::tasks), 8);
    // Only the task assigned to me counts; the one assigned to other is neither assigned nor
    // unassigned, which is why unassigned is 6 of 8.
    EXPECT_EQ(of(counts, Kind::assigned), 1);
    EXPECT_EQ(of(counts, Kind::unassigned), 6); // the missing and the empty lists
    EXPECT_EQ(of(counts, Kind::important), 1);
    EXPECT_EQ(of(counts, Kind::overdue), 1);
    EXPECT_EQ(of(counts, Kind::thisWeek), 2); // due today (midnight) and overdue both fall in "today"
    EXPECT_EQ(of(counts, Kind::stale), 1);
    // No pipeline ranks are set, so pipeline stays 0 even with eight open tasks.
    EXPECT_EQ(of(counts, Kind::pipeline), 0);

    // The overdue badge is the sum of the per-project numbers.
    const QHash<QUuid, int> perProject = MacSidebarCounts::overdueCountsByProject(snapshot, now, calendar);
    // Only the team project has an entry, and its 1 matches the overdue badge.
    EXPECT_EQ(perProject, (QHash<QUuid, int>{{acme.id, 1}}));
}

TEST_F(CountsFixture, SurfacesWithoutTheirDataHaveNoEntry)
{
    using Kind = MacSurface::Kind;
    // Personal tasks are ready and feeds are not: the six surfaces below get no entry, while
    // myHome and tasks, with no tasks, report 0.
    snapshot.personalTasksReady = true;
    snapshot.feedsReady = false;
    const MacSidebarCounts::Counts counts = countsOf();
    for (Kind kind :
         {Kind::checkIns, Kind::trackers, Kind::statusUpdates, Kind::teamCalendar, Kind::activity, Kind::notifications})
        EXPECT_FALSE(counts.contains(kind)) << int(kind);
    EXPECT_EQ(of(counts, Kind::myHome), 0);
    EXPECT_EQ(of(counts, Kind::tasks), 0);

    // A snapshot that is not ready keeps the numbers and announces nothing.
    MacSidebarCounts sidebar;
    sidebar.update(snapshot, me, now, calendar);
    // The spy is attached after the first update, so only the calls that follow are counted.
    QSignalSpy announced(&sidebar, &MacSidebarCounts::countsChanged);
    // A default snapshot stands for one still loading; the test relies on it not being ready.
    TaskStoreSnapshot loading;
    sidebar.update(loading, me, now, calendar);
    EXPECT_EQ(announced.size(), 0);
    EXPECT_EQ(sidebar.counts(), counts);
    // With an unready snapshot the per-project overdue map is empty.
    EXPECT_TRUE(MacSidebarCounts::overdueCountsByProject(loading, now, calendar).isEmpty());
    // A ready snapshot publishes even when nothing changed.
    sidebar.update(snapshot, me, now, calendar);
    EXPECT_EQ(announced.size(), 1);
}

TEST_F(CountsFixture, PipelineCountsEachOpenBoardTaskOfTheUserOnce)
{
    const TaskItem board = addTask();
    const TaskItem done = addTask([](TaskItem &t) { t.isCompleted = true; });
    const TaskItem mine = addTask({}, &personal);
    // Five ranks but one count: the second rank for board by me, the rank by other, the completed
    // task and the personal task are all left out.
    snapshot.pipelineRanks = StoreList<TaskPipelineRank>::fromList({
        rank(board.id, me),
        rank(board.id, me),
        rank(board.id, other),
        rank(done.id, me),
        rank(mine.id, me),
    });
    EXPECT_EQ(of(countsOf(), MacSurface::Kind::pipeline), 1);
    // An organization name of only spaces turns the pipeline count off entirely.
    snapshot.orgName = QStringLiteral("   ");
    EXPECT_EQ(of(countsOf(), MacSurface::Kind::pipeline), 0);
}

TEST_F(CountsFixture, StatusUpdatesAndCheckInsNeedTheFeeds)
{
    snapshot.feedsReady = true;
    Project archived = project("Old");
    archived.isArchived = true;
    // The archived project lets inArchived show that archived projects are left out.
    snapshot.projects.append(archived);
    const TaskItem unread = addTask();
    const TaskItem read = addTask();
    const TaskItem readTwice = addTask();
    const TaskItem noUpdate = addTask();
    const TaskItem inPersonal = addTask({}, &personal);
    const TaskItem inArchived = addTask({}, &archived);
    const Timestamp update = now.addSeconds(-60);
    for (const TaskItem &t : {unread, read, readTwice, inPersonal, inArchived})
        snapshot.latestUpdateByTask.insert(t.id, update);
    // noUpdate has no latest update, so it can never be unread.
    Q_UNUSED(noUpdate)
    // The first view of a task decides.
    snapshot.taskViews = {TaskView{me, read.id, update}, TaskView{me, readTwice.id, update.addSeconds(-1)},
                          TaskView{me, readTwice.id, update.addSeconds(10)}};
    // Of the five tasks with updates, unread and readTwice count: read was viewed at the update's
    // own moment, readTwice's first view came a second before it, and the personal and archived
    // tasks are excluded.
    EXPECT_EQ(MacSidebarCounts::unreadStatusUpdateCount(snapshot), 2);

    CheckIn today;
    today.localCalendarDate = QStringLiteral("2025-03-12");
    CheckIn yesterday;
    yesterday.localCalendarDate = QStringLiteral("2025-03-11");
    snapshot.checkIns = {today, yesterday};
    // Only the check-in dated on the calendar's local day, 2025-03-12 in Berlin, counts.
    EXPECT_EQ(of(countsOf(), MacSurface::Kind::checkIns), 1);
}

TEST_F(CountsFixture, TrackersCountTeamTrackersThatNeedAttention)
{
    snapshot.feedsReady = true;
    // Every tracker is weekly with a target of 3 and a period starting Monday 3 March, the week
    // before the fixture's.
    auto tracker = [](const Project &in, qint64 count) {
        CycleTracker row;
        row.id = QUuid::createUuid();
        row.projectId = in.id;
        row.name = QStringLiteral("Posts");
        row.target = 3;
        row.cycle = CycleTracker::Cycle::weekly;
        row.currentPeriodStart = QStringLiteral("2025-03-03"); // last week: below target is overdue
        row.currentCount = count;
        return row;
    };
    // Overdue, met (it moves into this week with nothing to warn about), and overdue but personal.
    snapshot.cycleTrackers = {tracker(acme, 1), tracker(acme, 3), tracker(personal, 0)};
    EXPECT_EQ(of(countsOf(), MacSurface::Kind::trackers), 1);
}

TEST_F(CountsFixture, SidebarListsGroupsWithTheirTotalsUnlessCollapsed)
{
    Project second = project("Brand");
    MacSidebarContent::Inputs inputs;
    inputs.isSignedIn = true;
    inputs.smartFilterVisibility = QMap<QString, bool>{{"activity", true}, {"calendar", false}};
    inputs.groups = {{QStringLiteral("s1"), QStringLiteral("Design"), {acme, second}, false},
                     {QStringLiteral("external-globex"), QStringLiteral("Globex"), {}, true}};
    // Open tasks 3 and 2 add up to the section header's 5; the single overdue task belongs to
    // second.
    inputs.activeTaskCounts = {{acme.id, 3}, {second.id, 2}};
    inputs.projectOverdueCounts = {{second.id, 1}};
    QList<MacSidebarRow> rows = MacSidebarContent::rows(inputs);
    QStringList ids;
    for (const MacSidebarRow &row : rows)
        ids.append(row.rowId);
    // Project row ids carry the section id after @.
    const QString acmeRow = MacSurface::project(acme.id).id() + QStringLiteral("@s1");
    const QString secondRow = MacSurface::project(second.id).id() + QStringLiteral("@s1");
    EXPECT_EQ(ids,
              QStringList({"account", "workspace", "myHome", "checkIns", "tasks", "assigned", "statusUpdates",
                           "pipeline", "unassigned", "thisWeek", "overdue", "important", "stale", "trackers",
                           "section:s1", acmeRow, secondRow, "section:external-globex"}));
    // The Team Pipeline draws the route glyph; every other surface its symbol.
    for (const MacSidebarRow &row : rows)
        EXPECT_EQ(row.hasRouteIcon, row.rowId == u"pipeline") << row.rowId.toStdString();
    // Index 14 follows the fourteen account and surface rows at 0 to 13, so it is the header of
    // section s1.
    const MacSidebarRow &header = rows[14];
    EXPECT_EQ(header.openCount, 5);
    EXPECT_EQ(header.overdueCount, 1);
    EXPECT_EQ(header.help, QStringLiteral("1 overdue task, 5 open tasks. Collapse Design."));
    // A project with no overdue tasks mentions only its open count.
    EXPECT_EQ(rows[15].accessibilityValue, QStringLiteral("3 open tasks"));
    EXPECT_EQ(rows[16].accessibilityValue, QStringLiteral("1 overdue task, 2 open tasks"));

    inputs.collapsedSections = {QStringLiteral("s1")};
    rows = MacSidebarContent::rows(inputs);
    // Collapsing s1 hides its two project rows, 18 becoming 16, while the header stays.
    EXPECT_EQ(rows.size(), 16);
    EXPECT_FALSE(rows[14].isExpanded);
    EXPECT_EQ(rows[14].accessibilityHint, QStringLiteral("Expand section"));

    inputs.isSignedIn = false;
    // Signed out, the same inputs give 14 rows, two fewer than signed in.
    EXPECT_EQ(MacSidebarContent::rows(inputs).size(), 14);
}

} // namespace
