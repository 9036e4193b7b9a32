// How old a notification (or an activity item) reads on its row: the relative age against an
// injected "now" in a fixed zone and locale, and the absolute time of its tooltip.

#include "viewmodels/notifications/NotificationRowPresentation.h"

#include "platform/foundation/ManualClock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// A zone with summer time, so one case can span a 23-hour day; the locale fixes the English
// abbreviations in the expected texts.
const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Reads the given wall-clock time in Berlin; the optional result is dereferenced unchecked, so
// every date used here must convert.
Timestamp berlinTime(QDate day, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(day, time, berlin));
}

TEST(NotificationRowPresentationTest, TheAgeIsTheLargestWholeCalendarUnitAndNeverInTheFuture)
{
    const RelativeTimeFormatter formatter(english, berlin);
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    const Timestamp morning = berlinTime(QDate(2026, 3, 18), QTime(10, 0));
    // Ten minutes past midnight, so 20 minutes earlier falls on the previous calendar day yet must
    // still read in minutes.
    const Timestamp afterMidnight = berlinTime(QDate(2026, 3, 18), QTime(0, 10));
    // 29 March 2026 has 23 hours in Berlin.
    const Timestamp dayAfterTheChange = berlinTime(QDate(2026, 3, 29), QTime(10, 0));

    struct Case {
        const char *name;
        Timestamp now;
        Timestamp createdAt;
        const char *text;
    };
    // Any createdAt after now, even two hours after, reads as 0 seconds. One second short of a
    // unit stays in the smaller unit, so 86'399 seconds reads 23 hr. Months count by calendar
    // date: 18 February to 18 March is 28 days, yet it reads 1 mo., not 4 wk.
    const Case cases[] = {
        {"at once", morning, morning, "0 sec. ago"},
        {"under a millisecond", morning, morning.addMicros(-400), "0 sec. ago"},
        {"a server clock ahead", morning, morning.addSeconds(3), "0 sec. ago"},
        {"far ahead", morning, morning.addSeconds(2 * hour), "0 sec. ago"},
        {"seconds", morning, morning.addSeconds(-59), "59 sec. ago"},
        {"a minute", morning, morning.addSeconds(-minute), "1 min. ago"},
        {"minutes", morning, morning.addSeconds(-hour + 1), "59 min. ago"},
        {"an hour", morning, morning.addSeconds(-hour), "1 hr. ago"},
        {"hours, yesterday", morning, morning.addSeconds(-day + 1), "23 hr. ago"},
        {"across midnight", afterMidnight, afterMidnight.addSeconds(-20 * minute), "20 min. ago"},
        {"a day", morning, morning.addSeconds(-day), "1 day ago"},
        {"a day of 23 hours", dayAfterTheChange, berlinTime(QDate(2026, 3, 28), QTime(10, 0)), "1 day ago"},
        {"days", morning, morning.addSeconds(-6 * day), "6 days ago"},
        {"a week", morning, morning.addSeconds(-7 * day), "1 wk. ago"},
        {"a month", morning, berlinTime(QDate(2026, 2, 18), QTime(10, 0)), "1 mo. ago"},
        {"a year", morning, berlinTime(QDate(2025, 3, 18), QTime(10, 0)), "1 yr. ago"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotificationRowPresentation::relativeTime(c.createdAt, c.now, formatter).toStdString(), c.text);
    }
}

TEST(NotificationRowPresentationTest, TheTooltipIsTheDateAndTimeInTheCalendarsZone)
{
    const CalendarContext calendar(berlin, english, Qt::Monday,
                                   std::make_shared<ManualClock>(berlinTime(QDate(2026, 3, 18), QTime(12, 0))));
    struct Case {
        const char *name;
        QDateTime createdAt;
        const char *tooltip;
    };
    // Berlin is UTC+1 in March before the change and UTC+2 in July, so 09:05 UTC reads 10:05 AM
    // and 22:00 UTC on 1 July reads midnight on 2 July.
    const Case cases[] = {
        {"morning", QDateTime(QDate(2026, 3, 18), QTime(9, 5), QTimeZone::utc()), "Mar 18, 2026, 10:05 AM"},
        // Late evening in UTC is already the next day in Berlin.
        {"the day change", QDateTime(QDate(2026, 3, 17), QTime(23, 30), QTimeZone::utc()), "Mar 18, 2026, 12:30 AM"},
        {"summer time", QDateTime(QDate(2026, 7, 1), QTime(22, 0), QTimeZone::utc()), "Jul 2, 2026, 12:00 AM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString tooltip =
            NotificationRowPresentation::timeTooltip(*Timestamp::fromQDateTime(c.createdAt), calendar);
        // Newer locale data puts a narrow no-break space before the day period.
        EXPECT_EQ(QString(tooltip).replace(QChar(0x202F), u' ').toStdString(), c.tooltip);
    }
}

} // namespace
