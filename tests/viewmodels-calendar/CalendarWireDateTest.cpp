/*
 * Checks how calendar wire strings turn into timestamps and back. A full date-time with a "T",
 * seconds and a zone designator is read exactly; other texts that still start with a valid
 * yyyy-mm-dd or short date land at noon of that day in the reader's zone, and anything else yields
 * no value. Writing always gives whole seconds in UTC, and day keys name the local day in the
 * given calendar.
 */
#include "viewmodels/calendar/CalendarWireDate.h"

#include "services-domain/CalendarFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Timestamp utc(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    // Builds the expected instant directly in UTC, so offsets in the cases can be checked by hand.
    return *Timestamp::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, millis), Qt::UTC));
}

struct ParseCase {
    const char *text;
    std::optional<Timestamp> expected;
};

TEST(CalendarWireDate, ReadsDateTimesExactlyAndOtherTextsAsNoonOfTheirDay)
{
    const CalendarFixture berlin; // UTC+1 in March
    // Noon in Berlin in March is 11:00 UTC.
    const Timestamp noonMarch5 = berlin.at(2026, 3, 5, 12);
    // Offsets are subtracted: 10:15:30+02:00 is 08:15:30 UTC, and 10:15:30.5-05:30 is 15:45:30.5
    // UTC. Date-only or loosely shaped texts fall back to noon; "2026-02-30" is no real day and
    // yields nothing.
    const ParseCase cases[] = {
        {"2026-03-05T10:15:30Z", utc(2026, 3, 5, 10, 15, 30)},
        {"2026-03-05T10:15:30.250Z", utc(2026, 3, 5, 10, 15, 30, 250)},
        {"2026-03-05T10:15:30+02:00", utc(2026, 3, 5, 8, 15, 30)},
        {"2026-03-05T10:15:30.5-05:30", utc(2026, 3, 5, 15, 45, 30, 500)},
        {"2026-03-05", noonMarch5},
        // No zone designator or a lower-case "t": Qt's reader would take these as local times.
        {"2026-03-05T10:15:30", noonMarch5},
        {"2026-03-05t10:15:30Z", noonMarch5},
        {"2026-03-05 10:15", noonMarch5},
        {"2026-3-5", noonMarch5},
        // Unreadable: no date at all, never "now".
        {"20260305", std::nullopt},
        {"2026/03/05", std::nullopt},
        {"March 5, 2026", std::nullopt},
        {"", std::nullopt},
        {"2026-03-5T9", std::nullopt},
        {"2026-02-30", std::nullopt},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(CalendarWireDate::parse(QString::fromUtf8(c.text), berlin.calendar), c.expected) << c.text;
}

TEST(CalendarWireDate, DateOnlyNoonFollowsTheReadersZone)
{
    const CalendarFixture newYork("America/New_York");
    // 5 March 2026 is before New York's spring change, so noon at UTC-5 is 17:00 UTC.
    EXPECT_EQ(CalendarWireDate::parse(u"2026-03-05", newYork.calendar), utc(2026, 3, 5, 17, 0, 0));
}

TEST(CalendarWireDate, WritesWholeSecondsInUtc)
{
    // Milliseconds are dropped, not rounded: 11:00:00.999 writes as 11:00:00.
    EXPECT_EQ(CalendarWireDate::format(utc(2026, 12, 12, 11, 0, 0, 999)), u"2026-12-12T11:00:00Z"_s);
    EXPECT_EQ(CalendarWireDate::format(utc(2026, 1, 2, 3, 4, 5)), u"2026-01-02T03:04:05Z"_s);
}

TEST(CalendarWireDate, DayKeysNameTheLocalDay)
{
    const Timestamp lateEvening = utc(2026, 3, 5, 23, 30, 0);
    // 23:30 UTC is 00:30 on the 6th in Berlin, so the day key moves forward there but not in UTC.
    EXPECT_EQ(CalendarWireDate::dayKey(lateEvening, CalendarFixture("Europe/Berlin").calendar), u"2026-03-06"_s);
    EXPECT_EQ(CalendarWireDate::dayKey(lateEvening, CalendarFixture("UTC").calendar), u"2026-03-05"_s);
    // Years are padded to four digits.
    EXPECT_EQ(CalendarWireDate::dayKey(QDate(812, 1, 2)), u"0812-01-02"_s);
}

} // namespace
