/*
 * Checks how the composer turns the chosen start and end into the UTC strings it writes, and how a
 * compose request is identified. Each wire-times case builds a calendar fixture in its own zone,
 * because both the local noon of an all-day event and its UTC text depend on that zone.
 */
#include "ui/calendar/MacCalendarComposeRequest.h"
#include "ui/calendar/MacCalendarComposerState.h"

#include "services-domain/CalendarFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Times = MacCalendarComposerState::WireTimes;

// What a new event is written with: all-day events at noon of their local days, so the day
// reads the same in every zone; an end day before the start day counts as the start day, so
// the event still shows on the day it starts.
TEST(ComposerWireTimes, AllDayAtLocalNoonAndTimedEndsNeverBeforeStarts)
{
    // times holds the expected UTC start string and the optional end string.
    struct Case {
        const char *name;
        QByteArray zone;
        bool allDay;
        QDateTime start;
        QDateTime end;
        Times times;
    };
    // Builds a wall-clock time in the named zone, so each case states its times as a user in that
    // zone sees them.
    const auto at = [](const char *zone, QDate day, QTime time) { return QDateTime(day, time, QTimeZone(zone)); };
    const QDate march4(2025, 3, 4);
    for (const Case &c : {
             // Cairo is two hours ahead of UTC here, so local noon is 10:00Z. The 9 and 11 o'clock
             // times play no part in an all-day event.
             Case{"utcPlus2",
                  "Africa/Cairo",
                  true,
                  at("Africa/Cairo", march4, QTime(9, 0)),
                  at("Africa/Cairo", march4, QTime(11, 0)),
                  {u"2025-03-04T10:00:00Z"_s, std::nullopt}},
             Case{"utcMinus5",
                  "America/New_York",
                  true,
                  at("America/New_York", march4, QTime(9, 0)),
                  at("America/New_York", march4, QTime(23, 0)),
                  {u"2025-03-04T17:00:00Z"_s, std::nullopt}},
             Case{"laterEndDay",
                  "Europe/Berlin",
                  true,
                  at("Europe/Berlin", march4, QTime(9, 0)),
                  at("Europe/Berlin", march4.addDays(2), QTime(1, 0)),
                  {u"2025-03-04T11:00:00Z"_s, u"2025-03-06T11:00:00Z"_s}},
             Case{"endDayBeforeStartDay",
                  "Europe/Berlin",
                  true,
                  at("Europe/Berlin", march4, QTime(9, 0)),
                  at("Europe/Berlin", march4.addDays(-2), QTime(11, 0)),
                  {u"2025-03-04T11:00:00Z"_s, std::nullopt}},
             Case{"timed",
                  "Europe/Berlin",
                  false,
                  at("Europe/Berlin", march4, QTime(14, 0)),
                  at("Europe/Berlin", march4, QTime(16, 0)),
                  {u"2025-03-04T13:00:00Z"_s, u"2025-03-04T15:00:00Z"_s}},
             Case{"timedEndBeforeStart",
                  "Europe/Berlin",
                  false,
                  at("Europe/Berlin", march4, QTime(14, 0)),
                  at("Europe/Berlin", march4, QTime(10, 0)),
                  {u"2025-03-04T13:00:00Z"_s, u"2025-03-04T13:00:00Z"_s}},
         }) {
        CalendarFixture fixture(c.zone);
        // fromQDateTime returns an optional, and it is dereferenced directly because every
        // QDateTime built here is valid.
        EXPECT_EQ(MacCalendarComposerState::wireTimes(c.allDay, *Timestamp::fromQDateTime(c.start),
                                                      *Timestamp::fromQDateTime(c.end), fixture.calendar),
                  c.times)
            << c.name;
    }
}

TEST(ComposeRequest, SameDayAndHourIsTheSameSheet)
{
    const Timestamp day = *Timestamp::fromQDateTime(QDateTime(QDate(2025, 12, 1), QTime(0, 0), QTimeZone::utc()));
    // The id joins the day's timestamp and the hour with "-", and "default" replaces the hour when
    // none is given. Requests with the same day and hour compare equal.
    EXPECT_EQ((MacCalendarComposeRequest{day, 14}).id(), u"786240000.0-14"_s);
    EXPECT_EQ((MacCalendarComposeRequest{day, std::nullopt}).id(), u"786240000.0-default"_s);
    EXPECT_EQ((MacCalendarComposeRequest{day, 14}), (MacCalendarComposeRequest{day, 14}));
}

} // namespace
