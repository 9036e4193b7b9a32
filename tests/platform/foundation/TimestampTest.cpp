/*
 * Tests Timestamp, a count of microseconds from the Unix epoch. It covers conversion to and from
 * seconds as a double, rounding to milliseconds, QDateTime conversion, and ordering and hashing.
 * CivilDateTime's day numbering is checked against QDate.
 */
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/CivilDateTime.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>

#include <random>

namespace {

TEST(Timestamp, SecondsDoubleRoundTripIsExactToTheMicrosecond)
{
    // Covers values near plus or minus one second, the edge fractions, and instants far from 1970,
    // where a double has fewer bits left for the fraction.
    const qint64 fixed[] = {
        0,
        1,
        -1,
        999'999,
        -999'999,
        1'000'000,
        -1'000'001,
        1'767'323'045'123'456, // 2026-01-02T03:04:05.123456Z
        1'767'323'045'000'001,
        1'767'323'045'999'999,
        -2'208'988'800'000'001, // just before 1900
        -8'000'000'000'123'457, // 1716
        4'102'444'799'999'999,  // the last microsecond of 2099
        7'258'118'399'999'999,  // the last microsecond of 2199
        8'500'000'000'654'321,  // 2239
    };
    for (qint64 micros : fixed) {
        const Timestamp original = Timestamp::fromMicros(micros);
        const auto restored = Timestamp::fromSecondsDouble(original.toSecondsDouble());
        ASSERT_TRUE(restored.has_value()) << micros;
        EXPECT_EQ(restored->micros(), micros);
    }

    // A fixed seed keeps the 200'000 random cases the same on every run. The range spans the same
    // years as the fixed list.
    std::mt19937_64 random(20260102);
    std::uniform_int_distribution<qint64> range(-8'000'000'000'000'000, 8'500'000'000'000'000);
    for (int i = 0; i < 200'000; ++i) {
        const qint64 micros = range(random);
        const auto restored = Timestamp::fromSecondsDouble(Timestamp::fromMicros(micros).toSecondsDouble());
        ASSERT_TRUE(restored.has_value());
        ASSERT_EQ(restored->micros(), micros);
    }
}

TEST(Timestamp, SecondsDoubleRejectsWhatNoTimestampCanHold)
{
    // NaN, infinity and values too large for the microsecond count give nothing.
    EXPECT_FALSE(Timestamp::fromSecondsDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Timestamp::fromSecondsDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Timestamp::fromSecondsDouble(1e300));
    // Negative fractions convert exactly: -0.5 s is -500'000 µs.
    EXPECT_EQ(Timestamp::fromSecondsDouble(-0.5)->micros(), -500'000);
    EXPECT_EQ(Timestamp::fromSecondsDouble(1.5)->micros(), 1'500'000);
}

TEST(Timestamp, MillisRoundTowardsThePast)
{
    // Rounding goes down: 1'999 µs gives 1 ms, -1 µs gives -1 ms, and -1'001 µs gives -2 ms.
    EXPECT_EQ(Timestamp::fromMicros(1'999).millis(), 1);
    EXPECT_EQ(Timestamp::fromMicros(-1).millis(), -1);
    EXPECT_EQ(Timestamp::fromMicros(-1'000).millis(), -1);
    EXPECT_EQ(Timestamp::fromMicros(-1'001).millis(), -2);
}

TEST(Timestamp, ConvertsToAndFromQDateTime)
{
    const Timestamp time = Timestamp::fromMicros(1'767'323'045'123'456);
    const QDateTime utc = time.toQDateTime();
    // QDateTime holds milliseconds, so .123456 becomes .123.
    EXPECT_EQ(utc, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 123), QTimeZone::utc()));
    // The dropped 456 µs do not come back.
    EXPECT_EQ(Timestamp::fromQDateTime(utc)->micros(), 1'767'323'045'123'000);
    EXPECT_FALSE(Timestamp::fromQDateTime(QDateTime()));

    const QDateTime berlin = time.toQDateTime(QTimeZone("Europe/Berlin"));
    // Berlin is at +01:00 in January, so 03:04 UTC reads as hour 4.
    EXPECT_EQ(berlin.time().hour(), 4);
}

TEST(Timestamp, OrdersAndHashesByValue)
{
    const Timestamp a = Timestamp::fromMicros(-5);
    const Timestamp b = Timestamp::fromMicros(7);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.addMicros(12), b);
    EXPECT_EQ(Timestamp::fromSeconds(2), Timestamp::fromMillis(2'000));
    // Equal values hash alike, so the second 7 collapses into the first.
    QSet<Timestamp> set{a, b, Timestamp::fromMicros(7)};
    EXPECT_EQ(set.size(), 2);
}

TEST(CivilDateTime, DayNumbersMatchTheGregorianCalendar)
{
    // Day 0 is 1970-01-01, and 1600-02-29 checks a leap day in a century year.
    EXPECT_EQ(CivilDateTime::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(CivilDateTime::daysFromCivil(2000, 3, 1), QDate(1970, 1, 1).daysTo(QDate(2000, 3, 1)));
    EXPECT_EQ(CivilDateTime::daysFromCivil(1600, 2, 29), QDate(1970, 1, 1).daysTo(QDate(1600, 2, 29)));
    // QDate has no year 0, so the comparison starts in the year 1.
    for (qint64 days = -719'000; days <= 2'900'000; days += 997) {
        // Converts every 997th day from the year 1 to about the year 9900 both ways and compares
        // each result with QDate.
        int year = 0, month = 0, day = 0;
        CivilDateTime::civilFromDays(days, year, month, day);
        ASSERT_EQ(QDate(1970, 1, 1).addDays(days), QDate(year, month, day));
        ASSERT_EQ(CivilDateTime::daysFromCivil(year, month, day), days);
    }
}

} // namespace
