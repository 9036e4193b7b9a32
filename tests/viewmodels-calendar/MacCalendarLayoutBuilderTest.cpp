/*
 * Checks how the calendar layout builder arranges expanded occurrences: it sorts and buckets a
 * week's occurrences into all-day and timed lists keyed by day, and cuts multi-day events into
 * per-row month bars with lanes. The fixture works in UTC with Sunday as first weekday. It expands
 * entries over a fixed wide window, so every date used here lies inside it. It builds month rows
 * by slicing the full weeks around a month into groups of seven days.
 */
#include "viewmodels/calendar/MacCalendarLayoutBuilder.h"

#include "viewmodels-calendar/CalendarRows.h"
#include "viewmodels/calendar/MacCalendarDates.h"
#include "viewmodels/calendar/MacCalendarExpansion.h"

#include "services-domain/CalendarFixture.h"

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

struct LayoutTest : ::testing::Test {
    // UTC keeps the day boundaries equal to the "Z" times in the event strings, so each event's
    // day can be read straight off its text.
    CalendarFixture utc{"UTC", Qt::Sunday};

    Timestamp day(int year, int month, int d) const { return utc.calendar.startOfDay(QDate(year, month, d)); }
    QList<MacCalendarOccurrence> occurrences(const QList<CalendarEntry> &entries) const
    {
        return MacCalendarExpansion::expandOccurrences(entries, day(2000, 1, 1), day(2100, 1, 1), utc.calendar);
    }
    // Keeps the first four and last two characters of each id, which the expectations compare as
    // "ci-002" for event 2 or "task05" for task 5.
    static QStringList ids(const QList<MacCalendarOccurrence> &list)
    {
        QStringList result;
        for (const MacCalendarOccurrence &occurrence : list)
            result.append(occurrence.id().left(4) + occurrence.id().right(2));
        return result;
    }
    // Runs from the start of the week holding the 1st to the last day of the week holding the
    // month's last day, then slices by 7. For example, August 2026 gives July 26 to September 5,
    // which is 42 days in 6 rows.
    QList<QList<Timestamp>> monthRows(int year, int month) const
    {
        const Timestamp first = day(year, month, 1);
        const Timestamp last = day(year, month, QDate(year, month, 1).daysInMonth());
        const QList<Timestamp> days =
            MacCalendarDates::daysInRange(MacCalendarDates::startOfWeek(first, utc.calendar),
                                          MacCalendarDates::weekDays(last, utc.calendar).last(), utc.calendar);
        QList<QList<Timestamp>> rows;
        for (qsizetype i = 0; i < days.size(); i += 7)
            rows.append(days.mid(i, 7));
        return rows;
    }
};

TEST_F(LayoutTest, WeekBucketsListAllDayThingsOnceAndTimedEventsOnTheirStartDay)
{
    // The week of Sunday, March 1, 2026.
    const QList<Timestamp> week = MacCalendarDates::weekDays(day(2026, 3, 4), utc.calendar);
    // Event 2 started before the week, so it appears once, on the week's first day (March 1).
    // Event 4 also started before the week, but timed events are bucketed only on their start day,
    // so it appears nowhere. Event 3 crosses midnight and stays on March 2.
    const auto buckets = MacCalendarLayoutBuilder::dayBuckets(
        occurrences({event(1, u"2026-03-03T12:00:00Z"_s, u"2026-03-04T12:00:00Z"_s, std::nullopt, std::nullopt, true),
                     event(2, u"2026-02-27T12:00:00Z"_s, u"2026-03-04T12:00:00Z"_s, std::nullopt, std::nullopt, true),
                     event(3, u"2026-03-02T22:00:00Z"_s, u"2026-03-03T02:00:00Z"_s),
                     event(4, u"2026-02-28T22:00:00Z"_s, u"2026-03-02T02:00:00Z"_s),
                     taskEntry(5, utc.at(2026, 3, 3, 15))}),
        week, utc.calendar);
    EXPECT_EQ(buckets.allDay.keys(), QList<Timestamp>({day(2026, 3, 1), day(2026, 3, 3)}));
    EXPECT_EQ(ids(buckets.allDay.value(day(2026, 3, 1))), QStringList({"ci-002"}));
    // The task (00:00) before the event written at noon.
    EXPECT_EQ(ids(buckets.allDay.value(day(2026, 3, 3))), QStringList({"task05", "ci-001"}));
    EXPECT_EQ(buckets.timed.keys(), QList<Timestamp>({day(2026, 3, 2)}));
    EXPECT_EQ(ids(buckets.timed.value(day(2026, 3, 2))), QStringList({"ci-003"}));
}

// With equal starts, events come before tasks, and events are ordered by their id text.
TEST_F(LayoutTest, EqualStartsListEventsBeforeTasksAndByIdText)
{
    const auto a = occurrences(
        {taskEntry(1, day(2026, 3, 3)), event(9, u"2026-03-03T00:00:00Z"_s), event(2, u"2026-03-03T00:00:00Z"_s)});
    QList<MacCalendarOccurrence> sorted = a;
    // The input order is task 1, event 9, event 2. A stable sort keeps nothing of that order here,
    // because the comparator decides every pair.
    std::stable_sort(sorted.begin(), sorted.end(), MacCalendarLayoutBuilder::occurrenceOrder);
    EXPECT_EQ(ids(sorted), QStringList({"ci-002", "ci-009", "task01"}));
}

TEST_F(LayoutTest, MonthBarsAreCutAtTheMonthAndKeepOneLaneAcrossRows)
{
    // August 2026 with Sunday first: rows from July 26 to September 5.
    const auto rows = monthRows(2026, 8);
    ASSERT_EQ(rows.size(), 6);
    // The focus day, August 15, picks the month whose days may carry bars. Days of July and
    // September in the grid get none.
    const auto spans = MacCalendarLayoutBuilder::layoutMonthSpans(
        occurrences({event(1, u"2026-07-30T09:00:00Z"_s, u"2026-08-04T09:00:00Z"_s),
                     event(2, u"2026-08-10T09:00:00Z"_s, u"2026-08-26T09:00:00Z"_s),
                     event(3, u"2026-09-10T09:00:00Z"_s)}),
        rows, day(2026, 8, 15), utc.calendar);
    // Event 1 runs July 30 to August 4. Row 0 (July 26 to August 1) shows only column 6, August 1,
    // and continues on both sides. Row 1 (August 2 to 8) shows columns 0 to 2 and continues only
    // before.
    ASSERT_EQ(spans[0].size(), 1);
    EXPECT_EQ(std::tuple(spans[0][0].startColumn, spans[0][0].endColumn, spans[0][0].continuesBefore,
                         spans[0][0].continuesAfter),
              std::tuple(6, 6, true, true));
    ASSERT_EQ(spans[1].size(), 1);
    EXPECT_EQ(std::tuple(spans[1][0].startColumn, spans[1][0].endColumn, spans[1][0].continuesBefore,
                         spans[1][0].continuesAfter),
              std::tuple(0, 2, true, false));
    // The long event crosses three rows in one lane; the September event has no bar.
    QList<int> lanesOfLong;
    for (const auto &row : spans) {
        for (const MacCalendarSpan &span : row) {
            EXPECT_NE(span.occurrence.entry.item().id, idFor(3));
            if (span.occurrence.entry.item().id == idFor(2))
                lanesOfLong.append(span.lane);
        }
    }
    // Event 2 covers rows 2 to 4 (August 9 to 29), and it stays in lane 0 in every row.
    EXPECT_EQ(lanesOfLong, QList<int>({0, 0, 0}));
    EXPECT_TRUE(spans[5].isEmpty());
}

TEST_F(LayoutTest, SharedDaysGoLongestFirstIntoTheLowestFreeLane)
{
    // March 1, 2026 is a Sunday, so row 0 is March 1 to 7 and holds all three events that share
    // March 4.
    const auto rows = monthRows(2026, 3);
    const auto spans = MacCalendarLayoutBuilder::layoutMonthSpans(
        occurrences({taskEntry(1, day(2026, 3, 4)), event(2, u"2026-03-04T08:00:00Z"_s, u"2026-03-04T10:00:00Z"_s),
                     event(3, u"2026-03-03T20:00:00Z"_s, u"2026-03-06T20:00:00Z"_s),
                     event(4, u"2026-03-20T20:00:00Z"_s, u"2026-03-19T20:00:00Z"_s)}),
        rows, day(2026, 3, 1), utc.calendar);
    QStringList order;
    QList<int> lanes;
    for (const MacCalendarSpan &span : spans[0]) {
        order.append(span.id().left(4) + span.id().right(2));
        lanes.append(span.lane);
    }
    // Event 3 covers four days (March 3 to 6), so it takes lane 0 first. The one-day event comes
    // before the one-day task, because events sort ahead of tasks.
    EXPECT_EQ(order, QStringList({"ci-003", "ci-002", "task01"}));
    EXPECT_EQ(lanes, QList<int>({0, 1, 2}));
    for (const auto &row : spans) {
        for (const MacCalendarSpan &span : row)
            EXPECT_NE(span.id().right(2), u"04"_s) << "an event that ends before it starts has no bar";
    }
}

TEST_F(LayoutTest, RowsOutsideTheFocusedMonthGetNoBars)
{
    const auto rows = monthRows(2026, 2);
    // The rows are February's but the focus is in May, so no row is in the focused month. The
    // result still has one empty list per row.
    const auto spans = MacCalendarLayoutBuilder::layoutMonthSpans(occurrences({event(1, u"2026-02-03T08:00:00Z"_s)}),
                                                                  rows, day(2026, 5, 1), utc.calendar);
    ASSERT_EQ(spans.size(), rows.size());
    for (const auto &row : spans)
        EXPECT_TRUE(row.isEmpty());
}

} // namespace
