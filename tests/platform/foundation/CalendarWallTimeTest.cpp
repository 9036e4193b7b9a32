/*
 * Checks how CalendarWallTime turns a date and wall-clock time into an instant in a context's
 * zone, including readings that a daylight-saving change skips or repeats. It also checks how it
 * finds the start of the following local day. Each case builds its own CalendarContext, and the
 * clock is never read.
 */
#include "platform/foundation/CalendarWallTime.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace calendar_wall_time_test {

Timestamp at(const QTimeZone &zone, QDate date, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(date, time, zone));
}

// One zone, a local reading, and the UTC instant it must resolve to.
struct WallTimeCase {
    const char *zone;
    QDate day;
    QTime time;
    QDateTime expectedUtc;
};

// A reading skipped by a clock change is the first instant after the gap; a repeated reading
// is the earlier instant (Qt alone gives an invalid value and the later one).
TEST(CalendarWallTime, WallTimesResolveGapsForwardAndOverlapsToTheEarlierInstant)
{
    // In Berlin, 02:30 on 29 March does not exist, so it resolves to 03:00 at +02:00, which is
    // 01:00 UTC. On 25 October 02:30 happens twice, and the earlier one, at +02:00, is 00:30 UTC.
    // New York follows the same rule with its own offsets.
    const WallTimeCase cases[] = {
        {"Europe/Berlin", QDate(2026, 3, 29), QTime(2, 30), QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC)},
        {"Europe/Berlin", QDate(2026, 10, 25), QTime(2, 30), QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC)},
        {"Europe/Berlin", QDate(2026, 7, 1), QTime(12, 0), QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC)},
        {"America/New_York", QDate(2026, 3, 8), QTime(2, 30), QDateTime(QDate(2026, 3, 8), QTime(7, 0), Qt::UTC)},
        {"America/New_York", QDate(2026, 11, 1), QTime(1, 30), QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC)},
        {"America/New_York", QDate(2026, 1, 15), QTime(12, 0), QDateTime(QDate(2026, 1, 15), QTime(17, 0), Qt::UTC)},
        {"UTC", QDate(2026, 3, 29), QTime(2, 30), QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC)},
    };
    for (const WallTimeCase &c : cases) {
        const CalendarContext calendar(QTimeZone(c.zone), QLocale::c(), Qt::Monday,
                                       std::make_shared<ManualClock>(Timestamp()));
        // The streamed zone, date and time name the failing case.
        EXPECT_EQ(CalendarWallTime::wallTime(calendar, c.day, c.time), Timestamp::fromQDateTime(c.expectedUtc))
            << c.zone << " " << qPrintable(c.day.toString(Qt::ISODate)) << " " << qPrintable(c.time.toString());
    }
    const CalendarContext utc(QTimeZone::utc(), QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(Timestamp()));
    // An invalid date gives no instant.
    EXPECT_EQ(CalendarWallTime::wallTime(utc, QDate(), QTime(12, 0)), std::nullopt);
}

TEST(CalendarWallTime, NextDayStartsAtTheNextLocalMidnightOnShortAndLongDays)
{
    const QTimeZone berlin("Europe/Berlin");
    const CalendarContext calendar(berlin, QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(Timestamp()));
    const Timestamp shortDay = at(berlin, QDate(2026, 3, 29), QTime(0, 30));
    // From 00:30 on the 23-hour day, the next midnight is 22.5 hours away.
    EXPECT_EQ(shortDay.microsTo(CalendarWallTime::startOfNextDay(calendar, shortDay)),
              (22LL * 3600 + 1800) * 1'000'000);
    const Timestamp longDay = at(berlin, QDate(2026, 10, 25), QTime(0, 0));
    // The October day repeats an hour, so midnight to midnight is 25 hours.
    EXPECT_EQ(longDay.microsTo(CalendarWallTime::startOfNextDay(calendar, longDay)), 25LL * 3600 * 1'000'000);
    const Timestamp lastMoment = at(berlin, QDate(2026, 12, 12), QTime(23, 59, 59, 500));
    // Half a second before midnight, the next day starts exactly 500 ms later, so the fractional
    // second is not dropped.
    EXPECT_EQ(lastMoment.microsTo(CalendarWallTime::startOfNextDay(calendar, lastMoment)), 500'000);
}

} // namespace calendar_wall_time_test
