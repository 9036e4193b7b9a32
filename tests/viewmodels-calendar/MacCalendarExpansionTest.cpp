/*
 * Checks how calendar entries expand into dated occurrences for a window. Tasks and one-off events
 * give a single occurrence whatever the window, while series step by their rule in the event's
 * calendar, stop at an inclusive series end and at a step budget, and keep local time and length
 * across clock changes. Each occurrence carries a repeat key naming its local day, or none for
 * single entries, and copies of one series are merged so each day appears once. Entries whose
 * dates cannot be read give nothing.
 */
#include "viewmodels/calendar/MacCalendarExpansion.h"

#include "viewmodels-calendar/CalendarRows.h"

#include "services-domain/CalendarFixture.h"

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

struct ExpansionTest : ::testing::Test {
    CalendarFixture utc{"UTC"};

    QList<MacCalendarOccurrence> expand(const QList<CalendarEntry> &entries, QDate first, QDate last,
                                        const CalendarFixture &calendar) const
    {
        // The window runs from the start of the first day to 23:59 of the last, both in the given
        // calendar.
        return MacCalendarExpansion::expandOccurrences(entries, calendar.calendar.startOfDay(first),
                                                       calendar.at(last.year(), last.month(), last.day(), 23, 59),
                                                       calendar.calendar);
    }
    QList<MacCalendarOccurrence> expand(const QList<CalendarEntry> &entries, QDate first, QDate last) const
    {
        return expand(entries, first, last, utc);
    }
    static QStringList keys(const QList<MacCalendarOccurrence> &occurrences)
    {
        QStringList list;
        for (const MacCalendarOccurrence &occurrence : occurrences)
            list.append(occurrence.repeatKey.value_or(QStringLiteral("-")));
        return list;
    }
};

TEST_F(ExpansionTest, TasksAndOneOffEventsShowOnceWhereverTheyAre)
{
    // The window is April yet all three March entries appear; FREQ=HOURLY is not expanded and the
    // event stays a single occurrence.
    const auto occurrences = expand({taskEntry(1, utc.at(2026, 3, 5, 15, 40)),
                                     event(2, u"2026-03-05T10:00:00Z"_s, u"2026-03-05T11:30:00Z"_s),
                                     event(3, u"2026-03-05T10:00:00Z"_s, std::nullopt, u"FREQ=HOURLY"_s)},
                                    QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_EQ(occurrences.size(), 3);
    // A task's occurrence starts at the start of its due day with no end, whatever the due time.
    EXPECT_EQ(occurrences[0].start, utc.at(2026, 3, 5));
    EXPECT_EQ(occurrences[0].end, std::nullopt);
    EXPECT_EQ(occurrences[1].day, utc.at(2026, 3, 5));
    EXPECT_EQ(occurrences[1].end, utc.at(2026, 3, 5, 11, 30));
    EXPECT_EQ(keys(occurrences), QStringList({"-", "-", "-"}));
    // Item ids are "ci-" followed by the lower-case uuid without braces.
    EXPECT_EQ(occurrences[1].id(), u"ci-00000000-0000-4000-8000-000000000002"_s);
}

struct SeriesCase {
    const char *name;
    CalendarEntry entry;
    QDate first;
    QDate last;
    QStringList expectedKeys;
};

TEST_F(ExpansionTest, SeriesRepeatByCalendarStepsWithinTheirEndsAndBudget)
{
    const QString mar2 = u"2026-03-02"_s;
    // Every two weeks from 5 January reaches 2 March on the fifth step. Monthly from 31 January
    // clamps to 28 February and then keeps the 28th. From 6 June 2023 it takes 999 daily steps to
    // reach 1 March 2026, the last step allowed; one day earlier gives nothing. An ended series
    // before the window still shows its last repetition.
    const SeriesCase cases[] = {
        {"weekly skips to the period",
         event(1, u"2026-01-05T10:00:00Z"_s, std::nullopt, u"RRULE:FREQ=weekly;INTERVAL=2"_s),
         QDate(2026, 3, 2),
         QDate(2026, 3, 8),
         {mar2}},
        {"monthly clamps to month ends",
         event(2, u"2026-01-31T09:00:00Z"_s, std::nullopt, u"FREQ=MONTHLY"_s),
         QDate(2026, 2, 1),
         QDate(2026, 4, 30),
         {u"2026-02-28"_s, u"2026-03-28"_s, u"2026-04-28"_s}},
        {"series end day included",
         event(3, u"2026-02-25T09:00:00Z"_s, std::nullopt, u"FREQ=WEEKLY"_s, u"2026-03-04"_s),
         QDate(2026, 2, 1),
         QDate(2026, 3, 31),
         {u"2026-02-25"_s, u"2026-03-04"_s}},
        {"ended series shows its last repetition before the period",
         event(4, u"2026-01-07T09:00:00Z"_s, std::nullopt, u"FREQ=WEEKLY"_s, u"2026-01-21"_s),
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {u"2026-01-21"_s}},
        {"end before the start shows nothing",
         event(5, u"2026-03-10T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s, u"2026-03-09"_s),
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {}},
        {"999 skips leave one",
         event(6, u"2023-06-06T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s),
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {u"2026-03-01"_s}},
        {"1000 skips leave none",
         event(7, u"2023-06-05T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s),
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {}},
        {"yearly from a leap day",
         event(8, u"2024-02-29T09:00:00Z"_s, std::nullopt, u"FREQ=YEARLY"_s),
         QDate(2025, 1, 1),
         QDate(2026, 12, 31),
         {u"2025-02-28"_s, u"2026-02-28"_s}},
    };
    for (const SeriesCase &c : cases)
        EXPECT_EQ(keys(expand({c.entry}, c.first, c.last)), c.expectedKeys) << c.name;
}

TEST_F(ExpansionTest, RepetitionsKeepLocalTimeAndLengthAcrossClockChangesInTwoZones)
{
    // 10:00 local with 90 minutes, daily across the spring change of each zone.
    const CalendarFixture berlin("Europe/Berlin");
    const auto inBerlin = expand({event(1, u"2026-03-28T09:00:00.250Z"_s, u"2026-03-28T10:30:00Z"_s, u"FREQ=DAILY"_s)},
                                 QDate(2026, 3, 28), QDate(2026, 3, 29), berlin);
    ASSERT_EQ(inBerlin.size(), 2);
    // 09:00:00.250Z is 10:00:00.250 in Berlin; the repetition starts at 10:00 sharp.
    EXPECT_EQ(inBerlin[0].start, berlin.at(2026, 3, 28, 10)); // milliseconds dropped
    // 29 March is Berlin's spring change, yet the repetition stays at 10:00 local.
    EXPECT_EQ(inBerlin[1].start, berlin.at(2026, 3, 29, 10));
    // The length counts from the series' exact start, milliseconds included.
    EXPECT_EQ(inBerlin[1].start.microsTo(*inBerlin[1].end), 5'399'750'000LL);

    // 02:30 does not exist in New York on March 8: the first instant after the gap.
    const CalendarFixture newYork("America/New_York");
    // 07:30Z on 7 March is 02:30 local in New York, a time the 8th skips.
    const auto inNewYork = expand({event(2, u"2026-03-07T07:30:00Z"_s, std::nullopt, u"FREQ=DAILY"_s)},
                                  QDate(2026, 3, 7), QDate(2026, 3, 9), newYork);
    ASSERT_EQ(inNewYork.size(), 3);
    // On the 8th clocks jump from 02:00 to 03:00, so 02:30 becomes 03:00; the next day returns to
    // 02:30.
    EXPECT_EQ(inNewYork[1].start, newYork.at(2026, 3, 8, 3));
    EXPECT_EQ(inNewYork[2].start, newYork.at(2026, 3, 9, 2, 30));
    // The occurrence's day stays the local start of the 8th even though its start moved.
    EXPECT_EQ(inNewYork[1].day, newYork.calendar.startOfDay(QDate(2026, 3, 8)));
}

TEST_F(ExpansionTest, CopiesOfOneSeriesGiveEachRepetitionOnce)
{
    // The team calendar hands one copy per repetition, each keeping the rule.
    const QList<CalendarEntry> copies{event(1, u"2026-03-02T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s),
                                      event(1, u"2026-03-03T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s),
                                      event(1, u"2026-03-04T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s)};
    // The three copies share one id and rule; their repetitions merge by day, and the series runs
    // on to the 5th, so each day from the 2nd to the 5th appears once.
    EXPECT_EQ(keys(expand(copies, QDate(2026, 3, 1), QDate(2026, 3, 5))),
              QStringList({u"2026-03-02"_s, u"2026-03-03"_s, u"2026-03-04"_s, u"2026-03-05"_s}));
}

TEST_F(ExpansionTest, EventsWithUnreadableDatesStayOff)
{
    // An unreadable start, end or series end ("2026/03/03" is not read) drops the whole event, so
    // only event 4 remains.
    const auto occurrences =
        expand({event(1, u"not a date"_s), event(2, u"2026-03-02T09:00:00Z"_s, u"garbage"_s),
                event(3, u"2026-03-02T09:00:00Z"_s, std::nullopt, u"FREQ=DAILY"_s, u"2026/03/03"_s),
                event(4, u"2026-03-02T09:00:00Z"_s)},
               QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(occurrences.size(), 1);
    EXPECT_EQ(occurrences[0].entry.item().id, idFor(4));
}

} // namespace
