/*
 * Checks the texts the calendar shows for times, hour rows, hover help, event when-lines and
 * composer summaries. Every case runs in a Berlin calendar fixture with an English locale, except
 * one German check. Each test builds entries or occurrences with the CalendarRows helpers and
 * compares the formatter's string with an expected one. English expectations pass through spaced()
 * so they carry the locale's narrow space before the day period. at() fixes the year, so each case
 * names only month, day and local time.
 */
#include "viewmodels/calendar/CalendarOccurrenceHelp.h"
#include "viewmodels/calendar/CalendarTimeLabels.h"
#include "viewmodels/calendar/CalendarWhenTexts.h"

#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

// The locale's formats put a narrow no-break space before the day period.
QString spaced(QString text)
{
    // Expected strings are written with ordinary spaces, and only " AM" and " PM" with a leading
    // space are rewritten, so other spaces in the text stay as they are.
    return text.replace(u" AM"_s, u"\u202FAM"_s).replace(u" PM"_s, u"\u202FPM"_s);
}

struct CalendarTexts : ::testing::Test {
    CalendarFixture fixture{"Europe/Berlin"};
    // Gives a local wall-clock time in the fixture's zone, not UTC.
    Timestamp at(int month, int day, int hour, int minute = 0) const
    {
        return fixture.at(2026, month, day, hour, minute);
    }
};

TEST_F(CalendarTexts, TimeLabelsShowMinutesOnlyWhenThereAreAny)
{
    // A whole hour drops ":00" while 14:05 keeps its minutes, and 00:30 reads as 12:30 AM on the
    // 12-hour clock.
    EXPECT_EQ(CalendarTimeLabels::calendarTimeLabel(at(3, 5, 14), fixture.calendar), spaced(u"2 PM"_s));
    EXPECT_EQ(CalendarTimeLabels::calendarTimeLabel(at(3, 5, 14, 5), fixture.calendar), spaced(u"2:05 PM"_s));
    EXPECT_EQ(CalendarTimeLabels::calendarTimeLabel(at(3, 5, 0, 30), fixture.calendar), spaced(u"12:30 AM"_s));
    // The same instant in a German context gives 24-hour text with no day period, so the format
    // follows the context's locale rather than a fixed pattern.
    const CalendarContext german(fixture.zone, QLocale(u"de_DE"_s), Qt::Monday, fixture.clock);
    EXPECT_EQ(CalendarTimeLabels::calendarTimeLabel(at(3, 5, 14, 5), german), u"14:05"_s);

    const Timestamp day = fixture.calendar.startOfDay(QDate(2026, 3, 5));
    // Hour 0 gets an empty label, so the top row of the day grid shows none.
    EXPECT_EQ(CalendarTimeLabels::calendarHourLabel(0, day, fixture.calendar), QString());
    EXPECT_EQ(CalendarTimeLabels::calendarHourLabel(1, day, fixture.calendar), spaced(u"1 AM"_s));
    EXPECT_EQ(CalendarTimeLabels::calendarHourLabel(13, day, fixture.calendar), spaced(u"1 PM"_s));
    // 02:00 does not exist on the day the clocks go forward: the row names the hour after the gap.
    const Timestamp change = fixture.calendar.startOfDay(QDate(2026, 3, 29));
    EXPECT_EQ(CalendarTimeLabels::calendarHourLabel(2, change, fixture.calendar), spaced(u"3 AM"_s));
}

TEST_F(CalendarTexts, HelpTextsNameProjectAndWhen)
{
    struct Case {
        const char *name;
        MacCalendarOccurrence occurrence;
        QString help;
    };
    // The 10:30 end keeps its minutes while the 9 o'clock start drops them, so each end of a range
    // is formatted on its own.
    MacCalendarOccurrence timedNoProject{event(1, u"x"_s), {}, at(3, 5, 9), at(3, 5, 10, 30), {}};
    MacCalendarOccurrence timedNoEnd{event(1, u"x"_s), {}, at(3, 5, 9), std::nullopt, {}};
    CalendarItem allDay = item(2, u"2026-03-05"_s, u"2026-03-07"_s, std::nullopt, std::nullopt, true);
    MacCalendarOccurrence allDaySpan{CalendarEntry::forItem(allDay, project(1)), {}, at(3, 5, 12), at(3, 7, 12), {}};
    // This reuses the three-day item, but its occurrence starts and ends on the same day. The help
    // therefore follows the occurrence's times, not the item's stored dates, and drops the range.
    // With no project it also drops the project name.
    MacCalendarOccurrence allDayOne{CalendarEntry::forItem(allDay, std::nullopt), {}, at(3, 5, 12), at(3, 5, 12), {}};
    // A task shows its project and "Due" with the day, and no time.
    MacCalendarOccurrence dueTask{taskEntry(1, at(3, 5, 0)), {}, at(3, 5, 0), std::nullopt, {}};
    for (const Case &c :
         {Case{"timed", timedNoProject, spaced(u"9 AM – 10:30 AM"_s)},
          Case{"timedNoEnd", timedNoEnd, spaced(u"9 AM"_s)},
          Case{"allDaySpan", allDaySpan, u"Project 1 · Mar 5 – Mar 7 · All day"_s},
          Case{"allDayOneDay", allDayOne, u"Mar 5 · All day"_s}, Case{"task", dueTask, u"Project 1 · Due Mar 5"_s}})
        EXPECT_EQ(CalendarOccurrenceHelp::calendarOccurrenceHelp(c.occurrence, fixture.calendar), c.help) << c.name;

    // The bar covers all seven columns. Only the two continuation flags change between cases, and
    // each pair adds its own suffix to the same base text.
    MacCalendarSpan bar{allDaySpan, 0, 6, false, false, 0};
    const QString base = u"Project 1 · Mar 5 – Mar 7 · All day"_s;
    for (const auto &[before, after, suffix] :
         {std::tuple{false, false, u""_s}, std::tuple{false, true, u" · Continues past this week"_s},
          std::tuple{true, false, u" · Continues from earlier"_s},
          std::tuple{true, true, u" · Runs through this week"_s}}) {
        bar.continuesBefore = before;
        bar.continuesAfter = after;
        EXPECT_EQ(CalendarOccurrenceHelp::calendarSpanHelp(bar, fixture.calendar), base + suffix);
    }
}

TEST_F(CalendarTexts, WhenLinesOfEvents)
{
    struct Case {
        CalendarItem item;
        QString text;
    };
    for (const Case &c :
         {Case{item(1, u"2026-01-05"_s, std::nullopt, std::nullopt, std::nullopt, true), u"Monday, January 5, 2026"_s},
          Case{item(1, u"2026-01-05"_s, u"2026-01-05"_s, std::nullopt, std::nullopt, true),
               u"Monday, January 5, 2026"_s},
          Case{item(1, u"2026-01-05"_s, u"2026-01-07"_s, std::nullopt, std::nullopt, true),
               u"Monday, January 5, 2026 – January 7, 2026"_s},
          Case{item(1, u"2026-01-05T08:00:00Z"_s), spaced(u"Monday, January 5, 9 AM"_s)},
          Case{item(1, u"2026-01-05T08:00:00Z"_s, u"2026-01-05T09:30:00Z"_s),
               spaced(u"Monday, January 5, 9 AM – 10:30 AM"_s)},
          Case{item(1, u"2026-01-05T22:00:00Z"_s, u"2026-01-06T00:00:00Z"_s),
               spaced(u"Monday, January 5, 11 PM – January 6, 1 AM"_s)}})
        EXPECT_EQ(CalendarWhenTexts::calendarItemWhenText(c.item, fixture.calendar), c.text)
            << c.item.startDate.toStdString();
}

TEST_F(CalendarTexts, ComposerSummaries)
{
    using CalendarWhenTexts::composerWhenSummary;
    // All-day summaries ignore the times. One day gives a single date, and two days give "to"
    // between the dates.
    EXPECT_EQ(composerWhenSummary(true, at(1, 5, 9), at(1, 5, 11), fixture.calendar), u"Jan 5, all day"_s);
    EXPECT_EQ(composerWhenSummary(true, at(1, 5, 9), at(1, 7, 11), fixture.calendar), u"Jan 5 to Jan 7, all day"_s);
    EXPECT_EQ(composerWhenSummary(false, at(1, 5, 9), at(1, 5, 11), fixture.calendar),
              spaced(u"Jan 5, 9 AM to 11 AM"_s));
    // A timed range that crosses midnight repeats the date after "to".
    EXPECT_EQ(composerWhenSummary(false, at(1, 5, 23), at(1, 6, 1), fixture.calendar),
              spaced(u"Jan 5, 11 PM to Jan 6, 1 AM"_s));
}

TEST_F(CalendarTexts, MinutesOfDayLabelsAreTheSameInEveryLocale)
{
    // These labels always show minutes and use an ordinary space whatever the locale. For example,
    // 570 = 9×60+30 gives 9:30 AM, and 720 gives 12:00 PM.
    for (const auto &[minutes, label] :
         {std::pair{0, u"12:00 AM"_s}, std::pair{60, u"1:00 AM"_s}, std::pair{570, u"9:30 AM"_s},
          std::pair{720, u"12:00 PM"_s}, std::pair{750, u"12:30 PM"_s}, std::pair{1410, u"11:30 PM"_s}})
        EXPECT_EQ(CalendarWhenTexts::minutesOfDayLabel(minutes), label) << minutes;
    // minutesOfDay counts local minutes since midnight in the calendar's zone: 9:30 gives 570.
    EXPECT_EQ(CalendarWhenTexts::minutesOfDay(fixture.at(2026, 1, 5, 9, 30), fixture.calendar), 570);
}

} // namespace
