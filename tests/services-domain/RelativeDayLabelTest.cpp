/*
 * Checks relativeDayLabel. It names an instant's day relative to now (today, tomorrow or
 * yesterday) before a short date, drops the year within now's year and appends optional extra
 * text. It also follows the calendar's zone and locale.
 */
#include "services/domain/RelativeDayLabel.h"

#include "CalendarFixture.h"

#include <gtest/gtest.h>

namespace {

// Separator placed between the label's parts: a middle dot with a space on each side.
const QString dot = QStringLiteral(" \u00B7 ");

TEST(RelativeDayLabel, NamesTodayTomorrowAndYesterday)
{
    const CalendarFixture f;
    const Timestamp now = f.at(2026, 3, 18, 9);
    // 23:59 on the same day is still Today, and midnight of the next day is already Tomorrow.
    EXPECT_EQ(relativeDayLabel(f.at(2026, 3, 18, 23, 59), now, std::nullopt, f.calendar), "Today" + dot + "Mar 18");
    EXPECT_EQ(relativeDayLabel(f.at(2026, 3, 19, 0, 0), now, std::nullopt, f.calendar), "Tomorrow" + dot + "Mar 19");
    EXPECT_EQ(relativeDayLabel(f.at(2026, 3, 17, 12), now, std::nullopt, f.calendar), "Yesterday" + dot + "Mar 17");
    // Five days ahead has no relative name, so only the date is shown.
    EXPECT_EQ(relativeDayLabel(f.at(2026, 3, 23, 12), now, std::nullopt, f.calendar), QStringLiteral("Mar 23"));
}

TEST(RelativeDayLabel, ShowsTheYearOnlyOutsideTheCurrentYear)
{
    const CalendarFixture f;
    EXPECT_EQ(relativeDayLabel(f.at(2026, 12, 31, 12), f.at(2026, 12, 30, 12), std::nullopt, f.calendar),
              "Tomorrow" + dot + "Dec 31");
    // The year is judged against now: Jan 1, 2027 seen from Dec 31, 2026 gets its year although it
    // is Tomorrow.
    EXPECT_EQ(relativeDayLabel(f.at(2027, 1, 1, 12), f.at(2026, 12, 31, 12), std::nullopt, f.calendar),
              "Tomorrow" + dot + "Jan 1, 2027");
    EXPECT_EQ(relativeDayLabel(f.at(2025, 6, 2, 12), f.at(2026, 12, 31, 12), std::nullopt, f.calendar),
              QStringLiteral("Jun 2, 2025"));
}

TEST(RelativeDayLabel, AppendsTheTrimmedExtraTextUnlessBlank)
{
    const CalendarFixture f;
    const Timestamp now = f.at(2026, 3, 18, 9);
    const Timestamp tomorrow = f.at(2026, 3, 19, 12);
    EXPECT_EQ(relativeDayLabel(tomorrow, now, QStringLiteral(" Weekly \n"), f.calendar),
              "Tomorrow" + dot + "Mar 19" + dot + "Weekly");
    // Whitespace-only extra text adds nothing, not even a separator.
    EXPECT_EQ(relativeDayLabel(tomorrow, now, QStringLiteral("   "), f.calendar), "Tomorrow" + dot + "Mar 19");
}

TEST(RelativeDayLabel, DayBoundariesFollowTheCalendarsZone)
{
    const CalendarFixture utc(QByteArrayLiteral("UTC"));
    const CalendarFixture tokyo(QByteArrayLiteral("Asia/Tokyo"));
    const Timestamp now = utc.at(2026, 3, 18, 10);     // 19:00 in Tokyo
    const Timestamp instant = utc.at(2026, 3, 18, 16); // 01:00 next day in Tokyo
    EXPECT_EQ(relativeDayLabel(instant, now, std::nullopt, utc.calendar), "Today" + dot + "Mar 18");
    EXPECT_EQ(relativeDayLabel(instant, now, std::nullopt, tokyo.calendar), "Tomorrow" + dot + "Mar 19");
}

TEST(RelativeDayLabel, DateFollowsTheLocalesOwnPattern)
{
    const CalendarFixture f;
    const CalendarContext german(f.zone, QLocale(QStringLiteral("de_DE")), Qt::Monday, f.clock);
    // The German locale's own date pattern applies when there is no day word in front.
    EXPECT_EQ(relativeDayLabel(f.at(2026, 3, 23, 12), f.at(2026, 3, 18, 9), std::nullopt, german),
              QStringLiteral("23. März"));
}

} // namespace
