/*
 * Table tests of the TrackerCycleRules functions, run in the Berlin zone from TrackerTestRows so
 * that periods crossing a clock change and the year end are covered. They cover weekday numbers,
 * period keys and bounds, reading keys, rolling a met period forward, due dates, monthly
 * checkpoints and their quotas, the attention kinds with their shortfall, even pace and the due
 * line. `rolled` and `attentionAt` build the calendar with its clock at the same moment they pass
 * as the date, so "now" and the date always agree. The tests that pass a plain `calendar()` give
 * it a default Timestamp.
 */
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "TrackerTestRows.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <gtest/gtest.h>

using namespace TrackerTestRows;
using Cycle = CycleTracker::Cycle;

namespace {

// Stored weekday numbers.
constexpr int sunday = 1, monday = 2, wednesday = 4, thursday = 5, friday = 6;

// The calendar's clock is set to `date`, so the rule reads one moment throughout.
std::optional<CycleTracker> rolled(const CycleTracker &tracker, Timestamp date)
{
    return TrackerCycleRules::rolledToCurrentPeriod(tracker, date, calendar(date));
}

TrackerAttention attentionAt(const CycleTracker &tracker, Timestamp date)
{
    return TrackerCycleRules::attention(tracker, date, calendar(date));
}

// 16 March 2025 is a Sunday, so Sunday is 1 and the Saturday of the 15th is 7.
TEST(TrackerCycleRules, WeekdaysAreNumberedFromSunday)
{
    EXPECT_EQ(TrackerCycleRules::weekdayNumber(QDate(2025, 3, 16)), sunday);
    EXPECT_EQ(TrackerCycleRules::weekdayNumber(QDate(2025, 3, 10)), monday);
    EXPECT_EQ(TrackerCycleRules::weekdayNumber(QDate(2025, 3, 14)), friday);
    EXPECT_EQ(TrackerCycleRules::weekdayNumber(QDate(2025, 3, 15)), 7);
}

// Weekly keys name the Monday of the date's week, since the calendar starts weeks on Monday, and
// monthly keys name the first of the month. Thursday 1 January 2026 thus falls in the week of 29
// December 2025.
TEST(TrackerCycleRules, PeriodStartKeyOfADate)
{
    struct Case {
        Cycle cycle;
        Timestamp date;
        const char *key;
    };
    const Case cases[] = {
        {Cycle::weekly, at(2025, 3, 12, 15), "2025-03-10"},
        {Cycle::weekly, at(2025, 3, 16, 23, 59, 59), "2025-03-10"},
        {Cycle::weekly, at(2025, 3, 17), "2025-03-17"},
        {Cycle::weekly, at(2025, 3, 30, 23, 30), "2025-03-24"}, // the day clocks go forward
        {Cycle::weekly, at(2026, 1, 1, 9), "2025-12-29"},       // the week spans the year end
        {Cycle::monthly, at(2025, 2, 14), "2025-02-01"},
        {Cycle::monthly, at(2025, 10, 26, 2, 30), "2025-10-01"}, // the day clocks go back
        {Cycle::monthly, at(2026, 1, 1), "2026-01-01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TrackerCycleRules::periodStartKey(c.cycle, c.date, calendar()), QString::fromLatin1(c.key)) << c.key;
    }
}

// A period ends exactly where the next period's key starts, even when the week loses an hour to
// the spring change. A key that is not itself a period start, such as Wednesday 2025-03-12, maps
// to the period holding that day.
TEST(TrackerCycleRules, PeriodBoundsEndWhereTheNextPeriodStarts)
{
    struct Case {
        CycleTracker tracker;
        Timestamp start;
        Timestamp end;
        const char *nextKey;
    };
    const Case cases[] = {
        {monthly("2024-02-10", 5, 0), at(2024, 2, 1), at(2024, 3, 1), "2024-03-01"},
        {weekly("2025-03-12", 5, 0), at(2025, 3, 10), at(2025, 3, 17), "2025-03-17"},
        {weekly("2025-03-24", 5, 0), at(2025, 3, 24), at(2025, 3, 31), "2025-03-31"}, // 167 hours
        {weekly("2025-12-31", 5, 0), at(2025, 12, 29), at(2026, 1, 5), "2026-01-05"},
        {monthly("2025-12-05", 5, 0), at(2025, 12, 1), at(2026, 1, 1), "2026-01-01"},
    };
    for (const Case &c : cases) {
        const TrackerPeriod period = TrackerCycleRules::periodBounds(c.tracker, calendar());
        EXPECT_EQ(period.start, c.start) << c.nextKey;
        EXPECT_EQ(period.end, c.end) << c.nextKey;
        EXPECT_EQ(TrackerCycleRules::nextPeriodStartKey(c.tracker, calendar()), QString::fromLatin1(c.nextKey));
    }
}

// An unreadable key gives the period of the calendar's present moment: Wednesday 12 March lies in
// the week from the 10th to the 17th.
TEST(TrackerCycleRules, UnreadableKeyStandsForNow)
{
    const TrackerPeriod period = TrackerCycleRules::periodBounds(weekly("not a day", 5, 0), calendar(at(2025, 3, 12)));
    EXPECT_EQ(period.start, at(2025, 3, 10));
    EXPECT_EQ(period.end, at(2025, 3, 17));
}

// Only a real date written as four-digit year, two-digit month and two-digit day reads. The list
// rejects padding, other separators, surrounding spaces, impossible dates, year 0, full-width
// digits and letters, while a leap day in 2024 reads.
TEST(TrackerCycleRules, PeriodKeysReadOnlyAsYearMonthDay)
{
    EXPECT_EQ(TrackerCycleRules::dayFromPeriodKey(QStringLiteral("2025-03-17")), QDate(2025, 3, 17));
    EXPECT_EQ(TrackerCycleRules::dayFromPeriodKey(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    for (const char *key : {"", "2025-3-17", "2025-02-30", "2025/03/17", " 2025-03-17", "2025-03-17 ", "2025-13-01",
                            "0000-01-01", "２０２５-03-17", "2025-03-1x"})
        EXPECT_FALSE(TrackerCycleRules::dayFromPeriodKey(QString::fromUtf8(key))) << key;
}

// A tracker moves only when its period has ended and its count has met a non-zero target. It moves
// one period past its stored key even when weeks have passed, for example from 2025-03-03 to
// 2025-03-10 on the 20th, and restarts at 0.
TEST(TrackerCycleRules, RollsIntoTheNextPeriodOnlyWithTheTargetMet)
{
    struct Case {
        const char *what;
        CycleTracker tracker;
        Timestamp date;
        std::optional<QString> movedTo; // none: stays
    };
    const Case cases[] = {
        {"met, period ended", weekly("2025-03-03", 5, 5), at(2025, 3, 12, 10), QStringLiteral("2025-03-10")},
        {"below target", weekly("2025-03-03", 5, 4), at(2025, 3, 12, 10), std::nullopt},
        {"moves one period only", weekly("2025-03-03", 5, 5), at(2025, 3, 20), QStringLiteral("2025-03-10")},
        {"target 0 never moves", weekly("2025-03-03", 0, 0), at(2025, 3, 20), std::nullopt},
        {"last second of the period", weekly("2025-03-10", 5, 5), at(2025, 3, 16, 23, 59, 59), std::nullopt},
        {"first instant of the next", weekly("2025-03-10", 5, 5), at(2025, 3, 17), QStringLiteral("2025-03-17")},
        {"across the spring change", weekly("2025-03-24", 1, 1), at(2025, 3, 31), QStringLiteral("2025-03-31")},
        {"before the spring change ends", weekly("2025-03-24", 1, 1), at(2025, 3, 30, 23, 59), std::nullopt},
        {"across the year end", monthly("2025-12-01", 3, 4), at(2026, 1, 1), QStringLiteral("2026-01-01")},
    };
    for (const Case &c : cases) {
        const std::optional<CycleTracker> moved = rolled(c.tracker, c.date);
        ASSERT_EQ(moved.has_value(), c.movedTo.has_value()) << c.what;
        if (moved) {
            EXPECT_EQ(moved->currentPeriodStart, *c.movedTo) << c.what;
            EXPECT_EQ(moved->currentCount, 0) << c.what;
            // Putting the old key and count back must give the original, so rolling changes
            // nothing but those two fields.
            EXPECT_EQ(moved->withProgress(c.tracker.currentPeriodStart, c.tracker.currentCount), c.tracker) << c.what;
        }
    }
}

TEST(TrackerCycleRules, NextDueDate)
{
    // The lambdas start from the week of 10 March and the month of February 2025.
    auto weeklyDue = [](std::optional<qint64> weekday) {
        CycleTracker tracker = weekly("2025-03-10", 5, 0);
        tracker.weeklyDueWeekday = weekday;
        return tracker;
    };
    auto monthlyDue = [](qint64 day) {
        CycleTracker tracker = monthly("2025-02-01", 5, 0);
        tracker.monthlyDueDay = day;
        return tracker;
    };
    struct Case {
        CycleTracker tracker;
        QDate due;
    };
    // A weekly due day lands inside the tracker's week, and without one it is the week's last day,
    // Sunday. A monthly day past the month's end, such as 31, becomes 28 February, and no due day
    // means the last day.
    const Case cases[] = {
        {weeklyDue(friday), QDate(2025, 3, 14)},
        {weeklyDue(sunday), QDate(2025, 3, 16)},
        {weeklyDue(monday), QDate(2025, 3, 10)},
        {weeklyDue(std::nullopt), QDate(2025, 3, 16)},
        {monthlyDue(31), QDate(2025, 2, 28)},
        {monthlyDue(15), QDate(2025, 2, 15)},
        {monthly("2025-02-01", 5, 0), QDate(2025, 2, 28)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrackerCycleRules::nextDueDate(c.tracker, calendar()), c.due) << c.due.toString().toStdString();
}

TEST(TrackerCycleRules, CheckpointsSplitTheTargetEarliestFirst)
{
    // A target of 10 with Friday checkpoints across March 2025.
    CycleTracker tracker = monthly("2025-03-01", 10, 0);
    tracker.monthlyCheckpointWeekday = friday;
    tracker.paceEnabled = true;
    EXPECT_EQ(TrackerCycleRules::checkpointDates(tracker, calendar()),
              (QList<QDate>{QDate(2025, 3, 7), QDate(2025, 3, 14), QDate(2025, 3, 21), QDate(2025, 3, 28)}));
    // The remainder of 10 over 4 checkpoints goes to the earliest ones: 3, 3, 2, 2; with no
    // checkpoints there are no quotas.
    EXPECT_EQ(TrackerCycleRules::checkpointQuotas(10, 4), (QList<qint64>{3, 3, 2, 2}));
    EXPECT_EQ(TrackerCycleRules::checkpointQuotas(10, 0), QList<qint64>());
    // With checkpoints the due date is the last checkpoint, 28 March, not the month's end.
    EXPECT_EQ(TrackerCycleRules::nextDueDate(tracker, calendar()), QDate(2025, 3, 28));
    // At 15 March the expectation, 6 + 2/7, is the first two quotas (3 + 3) plus one seventh of
    // the third (2).
    EXPECT_NEAR(
        *TrackerCycleRules::checkpointExpectedCount(tracker.withProgress(std::nullopt, 5), at(2025, 3, 15), calendar()),
        6.0 + 2.0 / 7.0, 1e-9);
}

TEST(TrackerCycleRules, Attention)
{
    auto checkpointTracker = [](qint64 count) {
        CycleTracker tracker = monthly("2025-03-01", 10, count);
        tracker.monthlyCheckpointWeekday = friday;
        tracker.paceEnabled = true;
        return tracker;
    };
    auto paced = [](CycleTracker tracker) {
        tracker.paceEnabled = true;
        return tracker;
    };
    auto dueOn = [](CycleTracker tracker, qint64 weekday) {
        tracker.weeklyDueWeekday = weekday;
        return tracker;
    };
    struct Case {
        const char *what;
        CycleTracker tracker;
        Timestamp date;
        TrackerAttention expected;
    };
    // Overdue covers a period that ended below target and one already ended after moving. Reset
    // soon takes the place of both pace and due soon. Shortfalls match the expected count rounded
    // up minus the count: 6 + 2/7 against 5 gives 2, and three of seven days against 2 gives 1. On
    // 10 April at noon, ten of thirty days against 7 gives 3.
    const Case cases[] = {
        {"moved, nothing to warn", weekly("2025-03-03", 5, 5), at(2025, 3, 12, 10), TrackerAttention::ok()},
        {"ended below target", weekly("2025-03-03", 5, 4), at(2025, 3, 12, 10), TrackerAttention::overdue()},
        {"moved into an ended period", weekly("2025-03-03", 5, 5), at(2025, 3, 20), TrackerAttention::overdue()},
        {"target 0", weekly("2025-03-03", 0, 0), at(2025, 3, 20), TrackerAttention::ok()},
        {"checkpoint passed", checkpointTracker(5), at(2025, 3, 15), TrackerAttention::behind(2)},
        {"checkpoint of today not yet", checkpointTracker(5), at(2025, 3, 14), TrackerAttention::ok()},
        {"no checkpoint yet", checkpointTracker(0), at(2025, 3, 3), TrackerAttention::ok()},
        {"even pace behind", paced(weekly("2025-03-10", 7, 2)), at(2025, 3, 12, 15), TrackerAttention::behind(1)},
        {"even pace met", paced(weekly("2025-03-10", 7, 3)), at(2025, 3, 12, 15), TrackerAttention::ok()},
        {"first day counts", paced(weekly("2025-03-10", 7, 0)), at(2025, 3, 10, 9), TrackerAttention::behind(1)},
        {"reset soon wins over pace", paced(weekly("2025-03-10", 7, 0)), at(2025, 3, 13),
         TrackerAttention::resetSoon()},
        {"monthly even pace", paced(monthly("2025-04-01", 30, 7)), at(2025, 4, 10, 12), TrackerAttention::behind(3)},
        {"due in 2 days", dueOn(weekly("2025-03-10", 5, 0), friday), at(2025, 3, 12), TrackerAttention::dueSoon()},
        {"end before due", dueOn(weekly("2025-03-10", 5, 0), friday), at(2025, 3, 13), TrackerAttention::resetSoon()},
        {"due passed", dueOn(weekly("2025-03-10", 5, 0), friday), at(2025, 3, 15), TrackerAttention::resetSoon()},
        // The last second still belongs to the period.
        {"last second", weekly("2025-03-10", 5, 2), at(2025, 3, 16, 23, 59, 59), TrackerAttention::resetSoon()},
        {"next period started", weekly("2025-03-10", 5, 2), at(2025, 3, 17), TrackerAttention::overdue()},
        // A period key written ahead by a teammate whose day has already turned: nothing elapsed.
        {"period not started", paced(weekly("2025-03-17", 7, 0)), at(2025, 3, 16, 23), TrackerAttention::ok()},
    };
    for (const Case &c : cases) {
        const TrackerAttention got = attentionAt(c.tracker, c.date);
        EXPECT_EQ(got, c.expected) << c.what << ": kind " << static_cast<int>(got.kind) << " shortfall "
                                   << got.shortfall;
    }
}

// Before the period starts nothing is expected. The first instant of the first day already expects
// a full day, and past the end the expectation stops at the target of 7.
TEST(TrackerCycleRules, ElapsedDaysAreNeverNegative)
{
    const CycleTracker ahead = weekly("2025-03-17", 7, 0);
    EXPECT_EQ(TrackerCycleRules::evenPaceExpectedCount(ahead, at(2025, 3, 16, 23), calendar()), 0.0);
    EXPECT_EQ(TrackerCycleRules::evenPaceExpectedCount(ahead, at(2025, 3, 17), calendar()), 1.0);
    EXPECT_EQ(TrackerCycleRules::evenPaceExpectedCount(ahead, at(2025, 3, 30), calendar()), 7.0);
}

TEST(TrackerCycleRules, DueLine)
{
    struct Case {
        qint64 weekday;
        const char *text;
    };
    // Relative to Wednesday 12 March: Friday shows its date, Thursday is tomorrow, Wednesday
    // today, and Monday has already passed.
    const Case cases[] = {
        {friday, "Due Mar 14"},
        {thursday, "Due tomorrow"},
        {wednesday, "Due today"},
        {monday, "Was due Mar 10"},
    };
    for (const Case &c : cases) {
        CycleTracker tracker = weekly("2025-03-10", 5, 0);
        tracker.weeklyDueWeekday = c.weekday;
        EXPECT_EQ(TrackerCycleRules::dueLine(tracker, at(2025, 3, 12, 10), calendar()), QString::fromLatin1(c.text));
    }
}

} // namespace
