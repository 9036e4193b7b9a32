/*
 * Checks RelativeTimeFormatter::localizedString, which describes a target time relative to now in
 * a short style. It counts whole calendar units in the formatter's zone and picks the largest
 * non-zero one.
 */
#include "services/domain/RelativeTimeFormatter.h"

#include <gtest/gtest.h>

namespace {

struct RelativeCase {
    qint64 secondsFromNow;
    const char *text;
};

// Every parameterised case shares a Berlin zone, an en_US formatter and a fixed now of 10:00 on
// March 18, 2026.
class RelativeTimeFormatterTest : public ::testing::TestWithParam<RelativeCase> {
protected:
    const QTimeZone zone{QByteArrayLiteral("Europe/Berlin")};
    const RelativeTimeFormatter formatter{QLocale(QStringLiteral("en_US")), zone};
    const QDateTime now{QDate(2026, 3, 18), QTime(10, 0), zone};
};

TEST_P(RelativeTimeFormatterTest, UsesTheLargestNonZeroCalendarUnitInShortStyle)
{
    const RelativeCase &c = GetParam();
    EXPECT_EQ(formatter.localizedString(now.addSecs(c.secondsFromNow), now).toStdString(), c.text);
}

constexpr qint64 minute = 60;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

INSTANTIATE_TEST_SUITE_P(Distances, RelativeTimeFormatterTest,
                         ::testing::Values(RelativeCase{0, "in 0 sec."}, RelativeCase{-30, "30 sec. ago"},
                                           RelativeCase{-5 * minute - 10, "5 min. ago"},
                                           RelativeCase{2 * hour + 1, "in 2 hr."},
                                           RelativeCase{-36 * hour, "1 day ago"}, RelativeCase{-3 * day, "3 days ago"},
                                           RelativeCase{-10 * day, "1 wk. ago"}, RelativeCase{-40 * day, "1 mo. ago"},
                                           RelativeCase{400 * day, "in 1 yr."}));

TEST(RelativeTimeFormatterPast, AMomentUnderASecondAgoIsInThePast)
{
    const QTimeZone utc = QTimeZone::utc();
    const RelativeTimeFormatter formatter(QLocale(QStringLiteral("en_US")), utc);
    const QDateTime now(QDate(2026, 3, 18), QTime(10, 0), utc);
    // The sign comes from the exact instant, so 400 ms earlier is past even though the count
    // truncates to 0 seconds.
    EXPECT_EQ(formatter.localizedString(now.addMSecs(-400), now), QStringLiteral("0 sec. ago"));
}

TEST(RelativeTimeFormatterCalendar, CountsCalendarDaysAcrossADaylightSavingChange)
{
    // 29 March 2026 has 23 hours in Berlin: one calendar day from 10:00 to 10:00 is still a day.
    const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));
    const RelativeTimeFormatter formatter(QLocale(QStringLiteral("en_US")), berlin);
    const QDateTime before(QDate(2026, 3, 28), QTime(10, 0), berlin);
    const QDateTime after(QDate(2026, 3, 29), QTime(10, 0), berlin);
    EXPECT_EQ(formatter.localizedString(after, before), QStringLiteral("in 1 day"));
}

TEST(RelativeTimeFormatterLocale, FollowsTheLocale)
{
    const QTimeZone utc = QTimeZone::utc();
    // de_DE gives the German phrase with its own word order.
    const RelativeTimeFormatter formatter(QLocale(QStringLiteral("de_DE")), utc);
    const QDateTime now(QDate(2026, 3, 18), QTime(10, 0), utc);
    EXPECT_EQ(formatter.localizedString(now.addDays(-3), now), QStringLiteral("vor 3 Tagen"));
}

} // namespace

namespace {

// The POSIX locale (LANG=C, as in containers and the tour) still counts "1 day", not "1 days".
TEST(RelativeTimeFormatterLocale, ThePosixLocaleKeepsEnglishPlurals)
{
    const QTimeZone utc = QTimeZone::utc();
    const RelativeTimeFormatter formatter(QLocale::c(), utc);
    const QDateTime now(QDate(2026, 3, 18), QTime(10, 0), utc);
    // The one-day and two-day cases cover the singular and plural forms.
    EXPECT_EQ(formatter.localizedString(now.addDays(-1), now), QStringLiteral("1 day ago"));
    EXPECT_EQ(formatter.localizedString(now.addDays(-2), now), QStringLiteral("2 days ago"));
}

} // namespace
