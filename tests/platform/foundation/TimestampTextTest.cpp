/*
 * Checks TimestampText's two parsers against tables of accepted and rejected text, and checks that
 * its writer produces one fixed UTC form. Random instants are then written and read back with both
 * parsers. parseBackend is the looser one, accepting lower case, a space separator, hour-only or
 * colonless offsets, and no zone. parseRealtime accepts only T, with Z, ±hh:mm or no zone.
 */
#include "platform/foundation/TimestampText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// 2026-01-02T03:04:05Z
constexpr qint64 base = 1'767'323'045'000'000;

// A text and the microseconds it must give, where nothing means the text is rejected.
struct TextCase {
    const char *text;
    std::optional<qint64> micros;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.text;
}

class BackendTimestampText : public testing::TestWithParam<TextCase> { };

TEST_P(BackendTimestampText, Parses)
{
    // The same table drives both outcomes: nothing expected means the parse must fail.
    const auto parsed = TimestampText::parseBackend(GetParam().text);
    if (!GetParam().micros) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->micros(), *GetParam().micros);
}

// Fractions of one to nine digits are read, and digits past the sixth are dropped, not rounded:
// .123456789 gives 123'456. An offset is subtracted, so 05:34:05+02:30 is 03:04:05 UTC. An offset
// with seconds, +00:54:28, is accepted. Rejected texts include an empty fraction, ten fraction
// digits, a one-digit offset, +24:00, surrounding spaces, 29 February 2025, hour 24, minute or
// second 60, and a signed year.
INSTANTIATE_TEST_SUITE_P(
    Texts, BackendTimestampText,
    testing::Values(
        TextCase{"2026-01-02T03:04:05.123456+00:00", base + 123'456}, TextCase{"2026-01-02T03:04:05+00:00", base},
        TextCase{"2026-01-02T03:04:05.1+00:00", base + 100'000},
        TextCase{"2026-01-02T03:04:05.12345+00:00", base + 123'450},
        TextCase{"2026-01-02T03:04:05.123456789Z", base + 123'456}, TextCase{"2026-01-02T03:04:05Z", base},
        TextCase{"2026-01-02t03:04:05z", base}, TextCase{"2026-01-02 03:04:05.5+00", base + 500'000},
        TextCase{"2026-01-02T05:34:05+02:30", base}, TextCase{"2026-01-02T05:34:05+0230", base},
        TextCase{"2026-01-01T22:04:05-05", base}, TextCase{"2026-01-02T03:04:05", base},
        TextCase{"2026-01-02T03:58:33+00:54:28", base}, TextCase{"1969-12-31T23:59:59.999999+00:00", -1},
        TextCase{"2024-02-29T00:00:00Z", 1'709'164'800'000'000},
        // Rejected
        TextCase{"", std::nullopt}, TextCase{"2026-01-02", std::nullopt}, TextCase{"2026-01-02T03:04", std::nullopt},
        TextCase{"2026-01-02T03:04:05.+00:00", std::nullopt}, TextCase{"2026-01-02T03:04:05.1234567890Z", std::nullopt},
        TextCase{"2026-01-02T03:04:05+0", std::nullopt}, TextCase{"2026-01-02T03:04:05+24:00", std::nullopt},
        TextCase{"2026-01-02T03:04:05 +00:00", std::nullopt}, TextCase{"2026-01-02T03:04:05+00:00 ", std::nullopt},
        TextCase{"2025-02-29T00:00:00Z", std::nullopt}, TextCase{"2026-13-01T00:00:00Z", std::nullopt},
        TextCase{"2026-01-02T24:00:00Z", std::nullopt}, TextCase{"2026-01-02T23:60:00Z", std::nullopt},
        TextCase{"2026-01-02T23:59:60Z", std::nullopt}, TextCase{"01/05/2024", std::nullopt},
        TextCase{"infinity", std::nullopt}, TextCase{"+2026-01-02T03:04:05Z", std::nullopt}));

class RealtimeTimestampText : public testing::TestWithParam<TextCase> { };

TEST_P(RealtimeTimestampText, Parses)
{
    // The realtime table below gives the forms this parser accepts and those it rejects.
    const auto parsed = TimestampText::parseRealtime(GetParam().text);
    if (!GetParam().micros) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->micros(), *GetParam().micros);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RealtimeTimestampText,
    testing::Values(
        // Internet date-time with and without fractional seconds.
        TextCase{"2026-01-02T03:04:05.123456+00:00", base + 123'456},
        TextCase{"2026-01-02T03:04:05.123Z", base + 123'000}, TextCase{"2026-01-02T03:04:05+00:00", base},
        TextCase{"2026-01-02T04:04:05+01:00", base}, TextCase{"2026-01-02T03:04:05Z", base},
        // Without a zone: UTC.
        TextCase{"2026-01-02T03:04:05.123456", base + 123'456}, TextCase{"2026-01-02T03:04:05.123", base + 123'000},
        TextCase{"2026-01-02T03:04:05", base}, TextCase{"2026-01-02T03:04:05.12", base + 120'000},
        // Rejected: not the feed's forms.
        TextCase{"2026-01-02 03:04:05+00:00", std::nullopt}, TextCase{"2026-01-02T03:04:05+0000", std::nullopt},
        TextCase{"2026-01-02T03:04:05+00", std::nullopt}, TextCase{"01/05/2024", std::nullopt},
        TextCase{"2026-01-02", std::nullopt}));

TEST(TimestampTextFormat, WritesUtcWithSixFractionDigits)
{
    // Always six fraction digits and an explicit +00:00.
    EXPECT_EQ(TimestampText::formatBackend(Timestamp::fromMicros(base + 123'456)), "2026-01-02T03:04:05.123456+00:00");
    EXPECT_EQ(TimestampText::formatBackend(Timestamp::fromMicros(base)), "2026-01-02T03:04:05.000000+00:00");
    // One microsecond before the epoch borrows a whole second and lands on the last microsecond of
    // 1969.
    EXPECT_EQ(TimestampText::formatBackend(Timestamp::fromMicros(-1)), "1969-12-31T23:59:59.999999+00:00");
    // The year is padded to four digits.
    EXPECT_EQ(TimestampText::formatBackend(Timestamp::fromMicros(-62'135'596'800'000'000)),
              "0001-01-01T00:00:00.000000+00:00");
    // A default Timestamp is the epoch.
    EXPECT_EQ(TimestampText::formatBackendString(Timestamp()), QStringLiteral("1970-01-01T00:00:00.000000+00:00"));
}

TEST(TimestampTextFormat, BothParsersReadTheWrittenTextBackExactly)
{
    // A fixed seed keeps the 50'000 random instants the same on every run.
    std::mt19937_64 random(7);
    // Years 0001 to 9999.
    std::uniform_int_distribution<qint64> range(-62'135'596'800'000'000, 253'402'300'799'999'999);
    for (int i = 0; i < 50'000; ++i) {
        const Timestamp time = Timestamp::fromMicros(range(random));
        const std::string text = TimestampText::formatBackend(time);
        // Both parsers must read the writer's form back exactly for every year in the range.
        ASSERT_EQ(TimestampText::parseBackend(text), time) << text;
        ASSERT_EQ(TimestampText::parseRealtime(text), time) << text;
    }
}

} // namespace
