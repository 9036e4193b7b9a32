#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace {

Timestamp at(const QTimeZone &zone, QDate date, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(date, time, zone));
}

TEST(CalendarContext, DaysFollowTheContextsZoneAndClock)
{
    const QTimeZone berlin("Europe/Berlin");
    auto clock = std::make_shared<ManualClock>(at(berlin, QDate(2026, 3, 28), QTime(23, 30)));
    const CalendarContext calendar(berlin, QLocale(QLocale::German), Qt::Monday, clock);

    EXPECT_EQ(calendar.day(calendar.now()), QDate(2026, 3, 28));
    clock->advanceSeconds(3600);
    EXPECT_EQ(calendar.day(calendar.now()), QDate(2026, 3, 29));

    // 2026-03-29 is 23 hours long in Berlin: midnight +01:00, the next midnight +02:00.
    const Timestamp dayStart = calendar.startOfDay(QDate(2026, 3, 29));
    EXPECT_EQ(dayStart, at(QTimeZone::utc(), QDate(2026, 3, 28), QTime(23, 0)));
    EXPECT_EQ(dayStart.microsTo(calendar.startOfDay(QDate(2026, 3, 30))), 23LL * 3600 * 1'000'000);
    EXPECT_EQ(calendar.daysBetween(dayStart, dayStart.addSeconds(23 * 3600)), 1);
    EXPECT_EQ(calendar.addDays(at(berlin, QDate(2026, 3, 28), QTime(12, 0)), 1),
              at(berlin, QDate(2026, 3, 29), QTime(12, 0)));
}

TEST(CalendarContext, FirstWeekdayCanBeReplacedOnACopy)
{
    const CalendarContext calendar(QTimeZone::utc(), QLocale::c(), Qt::Sunday,
                                   std::make_shared<ManualClock>(Timestamp()));
    EXPECT_EQ(calendar.withFirstWeekday(Qt::Monday).firstWeekday(), Qt::Monday);
    EXPECT_EQ(calendar.firstWeekday(), Qt::Sunday);
}

struct WallTimeCase {
    const char *zone;
    QDate day;
    QTime time;
    QDateTime expectedUtc;
};

// A reading skipped by a clock change is the first instant after the gap; a repeated reading
// is the earlier instant (Qt alone gives an invalid value and the later one).
TEST(CalendarContext, WallTimesResolveGapsForwardAndOverlapsToTheEarlierInstant)
{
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
        EXPECT_EQ(calendar.wallTime(c.day, c.time), Timestamp::fromQDateTime(c.expectedUtc))
            << c.zone << " " << qPrintable(c.day.toString(Qt::ISODate)) << " " << qPrintable(c.time.toString());
    }
    const CalendarContext utc(QTimeZone::utc(), QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(Timestamp()));
    EXPECT_EQ(utc.wallTime(QDate(), QTime(12, 0)), std::nullopt);
}

TEST(CalendarContext, NextDayStartsAtTheNextLocalMidnightOnShortAndLongDays)
{
    const QTimeZone berlin("Europe/Berlin");
    const CalendarContext calendar(berlin, QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(Timestamp()));
    const Timestamp shortDay = at(berlin, QDate(2026, 3, 29), QTime(0, 30));
    EXPECT_EQ(shortDay.microsTo(calendar.startOfNextDay(shortDay)), (22LL * 3600 + 1800) * 1'000'000);
    const Timestamp longDay = at(berlin, QDate(2026, 10, 25), QTime(0, 0));
    EXPECT_EQ(longDay.microsTo(calendar.startOfNextDay(longDay)), 25LL * 3600 * 1'000'000);
    const Timestamp lastMoment = at(berlin, QDate(2026, 12, 12), QTime(23, 59, 59, 500));
    EXPECT_EQ(lastMoment.microsTo(calendar.startOfNextDay(lastMoment)), 500'000);
}

} // namespace
