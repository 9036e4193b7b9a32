/*
 * Checks the calendar model driven by a day clock over a manual clock in New York, starting on
 * December 12, 2026 at 15:00. The tests cover the initial state, month ranges for different first
 * weekdays, range titles, month stepping, day rolls, and scope changes. They also check the
 * day-row list model, which is updated row by row within the same period and reset when the period
 * changes. The day clock is built lazily, so a test can change the fixture's calendar or time
 * before the model is created; resetting it forces a rebuild.
 */
#include "viewmodels/calendar/MacCalendarModel.h"

#include "platform/async/ManualTimerSource.h"
#include "store/MacDayClock.h"
#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

struct CalendarModelTest : ::testing::Test {
    // Tests use the default constructor, so the first weekday is Sunday unless a test changes the
    // calendar itself.
    explicit CalendarModelTest(Qt::DayOfWeek firstWeekday = Qt::Sunday) : fixture("America/New_York", firstWeekday)
    {
        fixture.clock->set(fixture.at(2026, 12, 12, 15));
    }

    // The clock is built on first use, so it picks up whatever calendar the fixture holds at that
    // moment. Its timer source follows the fixture's manual clock.
    MacDayClock &dayClock()
    {
        if (!clock)
            clock = std::make_unique<MacDayClock>(
                fixture.calendar, std::make_shared<zelvor::async::ManualTimerSource>(fixture.clock.get()),
                [zone = fixture.zone] { return zone; });
        return *clock;
    }
    Timestamp day(int year, int month, int d) const { return fixture.calendar.startOfDay(QDate(year, month, d)); }
    // Moves the manual time first and then asks the day clock to roll, because rolling only reacts
    // to the time it reads.
    void rollTo(int year, int month, int d, int hour = 0)
    {
        fixture.clock->set(fixture.at(year, month, d, hour));
        dayClock().rollDayIfNeeded(u"test"_s);
    }

    CalendarFixture fixture;
    std::unique_ptr<MacDayClock> clock;
};

// The layout stays empty until entries are supplied. December 2026 with Sunday first spans
// November 29 to January 2, which is 35 days.
TEST_F(CalendarModelTest, StartsOnTodayInMonthScopeWithNoLayoutUntilEntriesArrive)
{
    MacCalendarModel model(dayClock());
    EXPECT_EQ(model.scope(), MacCalendarScope::month);
    EXPECT_EQ(model.focusedDate(), day(2026, 12, 12));
    EXPECT_EQ(model.today(), day(2026, 12, 12));
    EXPECT_TRUE(model.isFollowingToday());
    EXPECT_TRUE(model.layout().days.isEmpty());
    model.replaceEntries({});
    EXPECT_EQ(model.layout().days.size(), 35);
    EXPECT_EQ(model.rangeTitle(), u"December 2026"_s);
}

// One month range to check: the first weekday, a focused date, the expected first and last shown
// days, and the number of week rows.
struct RangeCase {
    Qt::DayOfWeek firstWeekday;
    QDate focus;
    QDate first;
    QDate last;
    int rows;
};

TEST_F(CalendarModelTest, MonthRangesCoverWholeWeeksEndingOnTheLastSecond)
{
    // February 2026 starts on a Sunday and ends on a Saturday, so with Sunday first it needs
    // exactly 4 rows. With Monday first it needs 5 rows, from January 26 to March 1.
    const RangeCase cases[] = {
        {Qt::Sunday, QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 2, 28), 4},
        {Qt::Sunday, QDate(2026, 8, 10), QDate(2026, 7, 26), QDate(2026, 9, 5), 6},
        {Qt::Monday, QDate(2026, 2, 10), QDate(2026, 1, 26), QDate(2026, 3, 1), 5},
    };
    for (const RangeCase &c : cases) {
        fixture.calendar = fixture.calendar.withFirstWeekday(c.firstWeekday);
        // Dropping the clock makes dayClock() build a new one from the calendar with the new first
        // weekday.
        clock.reset();
        MacCalendarModel model(dayClock());
        model.focusOn(fixture.calendar.startOfDay(c.focus));
        model.replaceEntries({});
        const auto [start, end] = model.visibleRange();
        EXPECT_EQ(start, day(c.first.year(), c.first.month(), c.first.day()));
        // The range end is the last shown day at 23:59:59, so the range includes the final second
        // of that day.
        EXPECT_EQ(end, fixture.at(c.last.year(), c.last.month(), c.last.day(), 23, 59).addSeconds(59));
        EXPECT_EQ(model.layout().weeks.size(), c.rows);
        EXPECT_EQ(model.layout().days.size(), c.rows * 7);
    }
}

// December 13, 2026 is a Sunday, so its week runs 13 to 19 under one full month name. Weeks that
// cross a month switch to short month names, and a week crossing the year shows only the ending
// year.
TEST_F(CalendarModelTest, WeeksFollowTheFirstWeekdayAndTitleTheirMonths)
{
    MacCalendarModel model(dayClock());
    model.setScope(MacCalendarScope::week);
    model.focusOn(day(2026, 12, 13));
    EXPECT_EQ(model.visibleRange().first, day(2026, 12, 13));
    EXPECT_EQ(model.rangeTitle(), u"December 13 \u2013 19, 2026"_s);
    model.focusOn(day(2026, 12, 1));
    EXPECT_EQ(model.rangeTitle(), u"Nov 29 \u2013 Dec 5, 2026"_s);
    model.focusOn(day(2026, 12, 30));
    EXPECT_EQ(model.rangeTitle(), u"Dec 27 \u2013 Jan 2, 2027"_s);
    model.setScope(MacCalendarScope::day);
    EXPECT_EQ(model.rangeTitle(), u"Wednesday, December 30, 2026"_s);
}

// Stepping a month from January 31 clamps to February 28. Stepping back keeps day 28 rather than
// returning to 31. January still contains today, January 31, although the model no longer follows
// it.
TEST_F(CalendarModelTest, SteppingClampsToMonthEndsAndTracksFollowingToday)
{
    rollTo(2026, 1, 31, 9);
    MacCalendarModel model(dayClock());
    model.replaceEntries({});
    model.step(1);
    EXPECT_EQ(model.focusedDate(), day(2026, 2, 28));
    EXPECT_FALSE(model.isFollowingToday());
    model.step(-1);
    EXPECT_EQ(model.focusedDate(), day(2026, 1, 28));
    EXPECT_FALSE(model.isFollowingToday());
    EXPECT_TRUE(model.containsToday());
    model.showToday();
    EXPECT_TRUE(model.isFollowingToday());
}

// The roll to midnight of the 13th moves the focus along with today and rebuilds the layout once.
// After a manual focus on the 1st, a roll moves only today.
TEST_F(CalendarModelTest, DayRollCarriesTheFocusOnlyWhenFollowingToday)
{
    MacCalendarModel model(dayClock());
    model.replaceEntries({});
    QSignalSpy layouts(&model, &MacCalendarModel::layoutChanged);
    rollTo(2026, 12, 13, 0);
    EXPECT_EQ(model.today(), day(2026, 12, 13));
    EXPECT_EQ(model.focusedDate(), day(2026, 12, 13));
    EXPECT_EQ(layouts.count(), 1);

    model.focusOn(day(2026, 12, 1));
    rollTo(2026, 12, 14, 0);
    EXPECT_EQ(model.today(), day(2026, 12, 14));
    EXPECT_EQ(model.focusedDate(), day(2026, 12, 1));
}

TEST_F(CalendarModelTest, ScopeChangesRebuildOnlyWhenTheScopeChanges)
{
    MacCalendarModel model(dayClock());
    model.replaceEntries({taskEntry(1, day(2026, 12, 12))});
    QSignalSpy scopes(&model, &MacCalendarModel::scopeChanged);
    QSignalSpy layouts(&model, &MacCalendarModel::layoutChanged);
    // Setting the scope that is already active must not rebuild the layout.
    model.setScope(MacCalendarScope::month);
    EXPECT_EQ(layouts.count(), 0);
    model.setScope(MacCalendarScope::week);
    // In week scope the task is listed under its day's all-day list, and no month week rows exist.
    EXPECT_EQ(model.layout().allDayByDay.value(day(2026, 12, 12)).size(), 1);
    EXPECT_TRUE(model.layout().weeks.isEmpty());
    // openDay takes a time of day, but the resulting layout shows only the start of that day. It
    // is called twice with the same time.
    model.openDay(fixture.at(2026, 12, 12, 18));
    model.openDay(fixture.at(2026, 12, 12, 18));
    EXPECT_EQ(scopes.count(), 3);
    EXPECT_EQ(model.layout().days, QList<Timestamp>({day(2026, 12, 12)}));
}

// The view's day rows follow the layout: a change within the shown days changes those days'
// rows only; another period replaces the rows.
TEST_F(CalendarModelTest, DayRowsFollowTheLayoutDayByDay)
{
    MacCalendarModel model(dayClock());
    MacCalendarDayListModel &rows = *model.dayRows();
    // The tester checks every model signal and answer for consistency and aborts the test on the
    // first violation.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setScope(MacCalendarScope::week);
    model.replaceEntries({taskEntry(1, day(2026, 12, 12))});
    ASSERT_EQ(rows.rowCount(), 7);
    EXPECT_EQ(rows.days().size(), model.layout().days.size());
    const int saturday = static_cast<int>(model.layout().days.indexOf(day(2026, 12, 12)));
    ASSERT_GE(saturday, 0);
    EXPECT_EQ(rows.data(rows.index(saturday), MacCalendarDayListModel::allDayIdsRole).toStringList(),
              QStringList{taskEntry(1, day(2026, 12, 12)).id()});
    EXPECT_EQ(rows.data(rows.index(saturday), MacCalendarDayListModel::dateRole).toDateTime(),
              day(2026, 12, 12).toQDateTime(fixture.calendar.timeZone()));

    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
    // The new task lands on December 10, inside the shown week. Only that row changes: one
    // dataChanged signal, no reset, and Saturday keeps its single occurrence.
    model.replaceEntries({taskEntry(1, day(2026, 12, 12)), taskEntry(2, day(2026, 12, 10))});
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), model.layout().days.indexOf(day(2026, 12, 10)));
    EXPECT_EQ(rows.data(rows.index(saturday), MacCalendarDayListModel::occurrenceCountRole).toInt(), 1);

    // Stepping to the next week replaces all the days, so the row model resets instead of
    // reporting changes.
    model.step(1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rows.days().first().day, model.layout().days.first());
}

} // namespace
