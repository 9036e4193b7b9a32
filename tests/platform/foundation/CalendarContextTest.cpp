/*
 * Checks that a CalendarContext works out days in its own time zone from the clock it is given,
 * including across Berlin's spring daylight-saving change. It also checks that withFirstWeekday
 * returns a changed copy. The shared ManualClock lets the test move "now" by hand between checks.
 */
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Builds the instant that a wall-clock reading names in a zone. The dereference assumes the
// reading converts to a valid instant.
Timestamp at(const QTimeZone &zone, QDate date, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(date, time, zone));
}

TEST(CalendarContext, DaysFollowTheContextsZoneAndClock)
{
    const QTimeZone berlin("Europe/Berlin");
    // 23:30 on 28 March in Berlin is at +01:00, so one hour later the local date is already the
    // 29th.
    auto clock = std::make_shared<ManualClock>(at(berlin, QDate(2026, 3, 28), QTime(23, 30)));
    const CalendarContext calendar(berlin, QLocale(QLocale::German), Qt::Monday, clock);

    EXPECT_EQ(calendar.day(calendar.now()), QDate(2026, 3, 28));
    clock->advanceSeconds(3600);
    EXPECT_EQ(calendar.day(calendar.now()), QDate(2026, 3, 29));

    // 2026-03-29 is 23 hours long in Berlin: midnight +01:00, the next midnight +02:00.
    const Timestamp dayStart = calendar.startOfDay(QDate(2026, 3, 29));
    // Local midnight at +01:00 is 23:00 UTC on the day before.
    EXPECT_EQ(dayStart, at(QTimeZone::utc(), QDate(2026, 3, 28), QTime(23, 0)));
    EXPECT_EQ(dayStart.microsTo(calendar.startOfDay(QDate(2026, 3, 30))), 23LL * 3600 * 1'000'000);
    // 23 hours after that midnight reach the next local midnight, so the count is 1 day even
    // though less than 24 hours passed.
    EXPECT_EQ(calendar.daysBetween(dayStart, dayStart.addSeconds(23 * 3600)), 1);
    // Adding a day keeps the wall-clock noon rather than adding 24 hours across the change.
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

} // namespace
