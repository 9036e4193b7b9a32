/*
 * Tests SmartFilter's fixed list of cases and how matches() decides whether a TaskItem belongs to
 * one. The first test checks each case's id, title and two symbol names against a table in
 * SmartFilter::all() order, plus exact lookup by id. The SmartFilterMatching fixture pins a
 * CalendarContext to Berlin time, a German locale and a Monday week start, builds a plain task
 * created on 1 January 2026, and passes an explicit now into every matches() call. The remaining
 * tests probe day boundaries, the week window, assignment to the fixture's user, the seven-day
 * staleness rule across a summer-time change, and the page-only filters.
 */
#include "models/SmartFilter.h"
#include "models/TaskItem.h"

#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(SmartFilter, TextsAndSymbolsOfEveryFilter)
{
    // One expected case with its id, title, symbol and empty-state symbol.
    struct Row {
        SmartFilter::Case filter;
        const char *id, *title, *symbol, *emptySymbol;
    };
    // Rows must follow the order of SmartFilter::all(), because the loop compares them index by
    // index.
    const Row table[] = {
        {SmartFilter::statusUpdates, "status-updates", "Status Updates", "waveform.path.ecg", "tray"},
        {SmartFilter::important, "important", "Important", "star.fill", "star"},
        {SmartFilter::assigned, "assigned", "Assigned to Me", "person.crop.circle.badge.checkmark",
         "person.crop.circle"},
        {SmartFilter::unassigned, "unassigned", "Unassigned", "person.crop.circle.badge.minus",
         "person.crop.circle.badge.checkmark"},
        {SmartFilter::overdue, "overdue", "Overdue", "exclamationmark.circle.fill", "checkmark.seal"},
        {SmartFilter::thisWeek, "this-week", "This Week", "calendar.badge.clock", "calendar"},
        {SmartFilter::stale, "stale", "Stale Tasks", "hourglass", "sparkles"},
        {SmartFilter::calendar, "calendar", "Team Calendar", "calendar", "calendar"},
        {SmartFilter::trackers, "trackers", "Trackers", "chart.bar.fill", "chart.bar"},
        {SmartFilter::activity, "activity", "Activity", "bolt.horizontal.fill", "bolt.horizontal"},
        {SmartFilter::notifications, "notifications", "Notifications", "bell.fill", "bell"},
        {SmartFilter::pipeline, "pipeline", "Team Pipeline", "list.number", "list.number"},
    };
    const auto all = SmartFilter::all();
    // ASSERT on the size so the index loop cannot run past either list.
    ASSERT_EQ(all.size(), std::size(table));
    for (size_t i = 0; i < all.size(); ++i) {
        const SmartFilter filter = all[i];
        EXPECT_EQ(filter, table[i].filter);
        EXPECT_EQ(filter.id(), QLatin1StringView(table[i].id));
        EXPECT_EQ(filter.title(), QLatin1StringView(table[i].title));
        EXPECT_EQ(filter.symbolName(), QLatin1StringView(table[i].symbol));
        EXPECT_EQ(filter.emptyStateSymbolName(), QLatin1StringView(table[i].emptySymbol));
        // fromId must invert id() for every case.
        EXPECT_EQ(SmartFilter::fromId(filter.id()), filter);
    }
    EXPECT_EQ(SmartFilter::fromId(u"this-week"), SmartFilter::thisWeek);
    // Lookup is exact: neither the title text nor a camelCase spelling finds a filter.
    EXPECT_FALSE(SmartFilter::fromId(u"This Week"));
    EXPECT_FALSE(SmartFilter::fromId(u"thisWeek"));
    EXPECT_NE(qHash(SmartFilter(SmartFilter::stale)), qHash(SmartFilter(SmartFilter::important)));
}

class SmartFilterMatching : public testing::Test {
protected:
    // Berlin has summer time, which the staleness test relies on.
    const QTimeZone zone{"Europe/Berlin"};
    // The ManualClock is never advanced here; each test supplies its own now.
    const CalendarContext calendar{zone, QLocale(QLocale::German), Qt::Monday,
                                   std::make_shared<ManualClock>(Timestamp())};
    const QUuid me{"{0f8fad5b-d9cb-469f-a165-70867728950e}"};

    // Turns a Berlin wall-clock time into a Timestamp, dereferencing the optional on the
    // assumption that the time is valid.
    Timestamp at(QDate day, QTime time) const { return *Timestamp::fromQDateTime(QDateTime(day, time, zone)); }

    // A minimal task with random ids and a fixed creation time; every other field stays as a
    // default-constructed TaskItem leaves it.
    TaskItem task() const
    {
        TaskItem item;
        item.id = QUuid::createUuid();
        item.title = QStringLiteral("t");
        item.projectId = QUuid::createUuid();
        item.createdAt = at(QDate(2026, 1, 1), QTime(9, 0));
        return item;
    }

    // The fixture's me is passed as the current user for the assignment filters.
    bool matches(SmartFilter::Case filter, const TaskItem &item, Timestamp now) const
    {
        return SmartFilter(filter).matches(item, me, now, calendar);
    }
};

TEST_F(SmartFilterMatching, OverdueCountsWholeDaysOnly)
{
    TaskItem item = task();
    // Due at 00:01 on the 14th, the task is already past due at 23:59 that day yet not overdue;
    // only from the next calendar day does it count, so overdue compares whole days in the zone.
    item.dueDate = at(QDate(2026, 1, 14), QTime(0, 1));
    EXPECT_FALSE(matches(SmartFilter::overdue, item, at(QDate(2026, 1, 14), QTime(23, 59))));
    EXPECT_TRUE(matches(SmartFilter::overdue, item, at(QDate(2026, 1, 15), QTime(0, 1))));
    // Completion does not stop a task from being overdue; only removing the due date does.
    item.isCompleted = true;
    EXPECT_TRUE(matches(SmartFilter::overdue, item, at(QDate(2026, 1, 15), QTime(0, 1))));
    item.dueDate.reset();
    EXPECT_FALSE(matches(SmartFilter::overdue, item, at(QDate(2026, 1, 15), QTime(0, 1))));
}

TEST_F(SmartFilterMatching, ThisWeekUsesTheBucketRule)
{
    // With no due date the task is not in this week.
    const Timestamp now = at(QDate(2026, 1, 14), QTime(10, 0)); // a Wednesday
    TaskItem item = task();
    EXPECT_FALSE(matches(SmartFilter::thisWeek, item, now));
    // From Wednesday the 14th the window reaches Sunday the 25th, the end of the following week,
    // while Monday the 26th falls outside.
    item.dueDate = at(QDate(2026, 1, 25), QTime(10, 0)); // next week's Sunday
    EXPECT_TRUE(matches(SmartFilter::thisWeek, item, now));
    item.dueDate = at(QDate(2026, 1, 26), QTime(10, 0));
    EXPECT_FALSE(matches(SmartFilter::thisWeek, item, now));
    // Though the due date stays on the 26th, completing the task on Monday the 12th, the first day
    // of the current week, brings it into the filter.
    item.isCompleted = true;
    item.completedAt = at(QDate(2026, 1, 12), QTime(0, 5));
    EXPECT_TRUE(matches(SmartFilter::thisWeek, item, now));
}

TEST_F(SmartFilterMatching, ImportantAssignedUnassignedPipeline)
{
    const Timestamp now = at(QDate(2026, 1, 14), QTime(10, 0));
    TaskItem item = task();
    EXPECT_FALSE(matches(SmartFilter::important, item, now));
    // withPriority(true) makes the task important, and false takes it out again.
    EXPECT_TRUE(matches(SmartFilter::important, item.withPriority(true), now));
    EXPECT_FALSE(matches(SmartFilter::important, item.withPriority(false), now));

    // unassigned matches both absent and empty assignee lists, while assigned needs me among the
    // ids.
    EXPECT_TRUE(matches(SmartFilter::unassigned, item, now));
    EXPECT_TRUE(matches(SmartFilter::unassigned, item.withAssigneeIds({}), now));
    EXPECT_FALSE(matches(SmartFilter::assigned, item, now));
    EXPECT_FALSE(matches(SmartFilter::assigned, item.withAssigneeIds({}), now));
    EXPECT_TRUE(matches(SmartFilter::assigned, item.withAssigneeIds({QUuid::createUuid(), me}), now));
    // A task assigned only to someone else matches neither filter.
    EXPECT_FALSE(matches(SmartFilter::unassigned, item.withAssigneeIds({QUuid::createUuid()}), now));
    EXPECT_FALSE(matches(SmartFilter::assigned, item.withAssigneeIds({QUuid::createUuid()}), now));

    EXPECT_FALSE(matches(SmartFilter::pipeline, item, now));
    // pipeline asks only whether a position is set, so 0.0 is enough.
    item.pipelinePosition = 0.0;
    EXPECT_TRUE(matches(SmartFilter::pipeline, item, now));
}

TEST_F(SmartFilterMatching, StaleAfterSevenCalendarDays)
{
    const Timestamp now = at(QDate(2026, 1, 14), QTime(10, 0));
    TaskItem item = task();
    // One second beyond 7 × 86,400 seconds is stale; exactly that span, or 6 days 23 hours, is
    // not.
    item.createdAt = now.addSeconds(-7 * 86'400 - 1);
    EXPECT_TRUE(matches(SmartFilter::stale, item, now));
    item.createdAt = now.addSeconds(-7 * 86'400);
    EXPECT_FALSE(matches(SmartFilter::stale, item, now));
    item.createdAt = now.addSeconds(-(6 * 86'400 + 23 * 3600));
    EXPECT_FALSE(matches(SmartFilter::stale, item, now));

    // Seven calendar days back across the change to summer time are 7 days less one hour.
    const Timestamp afterChange = at(QDate(2026, 4, 1), QTime(10, 0));
    // Berlin switches to summer time on 29 March 2026, so this span is 604,800 − 3,600 seconds;
    // matching it one microsecond earlier shows the cutoff is seven days on the zone's calendar,
    // not a fixed count of seconds.
    item.createdAt = at(QDate(2026, 3, 25), QTime(10, 0)).addMicros(-1);
    EXPECT_TRUE(matches(SmartFilter::stale, item, afterChange));
    item.createdAt = at(QDate(2026, 3, 25), QTime(10, 0));
    EXPECT_FALSE(matches(SmartFilter::stale, item, afterChange));
}

TEST_F(SmartFilterMatching, PageFiltersMatchNothing)
{
    const Timestamp now = at(QDate(2026, 1, 14), QTime(10, 0));
    // This task would satisfy important, assigned, overdue and pipeline, so a false from a page
    // filter cannot come from the task being empty.
    TaskItem item = task().withPriority(true).withAssigneeIds({me});
    item.dueDate = at(QDate(2026, 1, 1), QTime(10, 0));
    item.pipelinePosition = 1.0;
    // These five cases stand for pages rather than task lists, and match no task at all.
    for (SmartFilter::Case filter : {SmartFilter::statusUpdates, SmartFilter::calendar, SmartFilter::trackers,
                                     SmartFilter::activity, SmartFilter::notifications})
        EXPECT_FALSE(matches(filter, item, now)) << SmartFilter(filter).id().toStdString();
}

} // namespace
