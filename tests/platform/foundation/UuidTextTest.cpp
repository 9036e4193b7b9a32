/*
 * Checks that UuidText reads only the bare 36-character hyphenated form, in any letter case, and
 * writes it back in lower or upper case. It also checks that its comparison sorts UUIDs the same
 * way as their written text. `sample` is the reference value shared by the tests. Parsing returns
 * something that tests false on failure, so a refused string is told apart from a value that
 * parses.
 */
#include "platform/foundation/UuidText.h"

#include <gtest/gtest.h>

namespace {

// The braced form is only accepted by QUuid's own constructor here; UuidText::parse refuses it
// (see the second entry of `rejected`).
const QUuid sample("{0f8fad5b-d9cb-469f-a165-70867728950e}");

TEST(UuidText, ParsesEitherLetterCase)
{
    EXPECT_EQ(UuidText::parse(std::string_view("0f8fad5b-d9cb-469f-a165-70867728950e")), sample);
    EXPECT_EQ(UuidText::parse(std::string_view("0F8FAD5B-D9CB-469F-A165-70867728950E")), sample);
    EXPECT_EQ(UuidText::parse(QStringLiteral("0F8fad5b-D9CB-469f-a165-70867728950e")), sample);
    // All-zero text parses to a present result equal to a default QUuid, so callers must tell
    // failure by the empty result, not by isNull.
    EXPECT_EQ(UuidText::parse(std::string_view("00000000-0000-0000-0000-000000000000")), QUuid());
}

TEST(UuidText, RejectsEveryOtherForm)
{
    // Each entry breaks the valid form in one way: empty, braces, no hyphens, 35 and 37
    // characters, a leading space, a non-hex letter, a wrong separator, a misplaced hyphen, or a
    // prefix.
    const char *rejected[] = {
        "",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}",
        "0f8fad5bd9cb469fa16570867728950e",
        "0f8fad5b-d9cb-469f-a165-70867728950",
        "0f8fad5b-d9cb-469f-a165-70867728950e0",
        " 0f8fad5b-d9cb-469f-a165-70867728950e",
        "0f8fad5b-d9cb-469f-a165-70867728950g",
        "0f8fad5b-d9cb-469f-a165+70867728950e",
        "0f8fad5bd-9cb-469f-a165-70867728950e",
        "urn:uuid:0f8fad5b-d9cb-469f-a165-708",
    };
    for (const char *text : rejected)
        EXPECT_FALSE(UuidText::parse(std::string_view(text))) << text;
    // A non-ASCII last character must fail on the QString overload too, not just be dropped or
    // narrowed.
    EXPECT_FALSE(UuidText::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950é")));
}

TEST(UuidText, WritesLowerAndUpperCase)
{
    EXPECT_EQ(UuidText::lower(sample), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_EQ(UuidText::upper(sample), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(UuidText::upperUtf8(sample), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Upper-case output parses back to the same value, so writing and reading round-trip.
    EXPECT_EQ(UuidText::parse(UuidText::upper(sample)), sample);
}

TEST(UuidText, ComparesInTextOrder)
{
    const char *ordered[] = {
        "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-00000000000f",
        "00000000-0000-0000-00ff-000000000000", "00000000-0000-ffff-0000-000000000000",
        "00000000-f000-0000-0000-000000000000", "0000000a-0000-0000-0000-000000000000",
        "f0000000-0000-0000-0000-000000000000", "ffffffff-ffff-ffff-ffff-ffffffffffff",
    };
    // Each neighbouring pair differs in a later group than the pair before it, working from the
    // last group to the first. For example, 0000000a-… sorts above 00000000-f000-…, as text does.
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const QUuid a = *UuidText::parse(std::string_view(ordered[i]));
        const QUuid b = *UuidText::parse(std::string_view(ordered[i + 1]));
        EXPECT_LT(UuidText::compare(a, b), 0) << ordered[i];
        EXPECT_GT(UuidText::compare(b, a), 0) << ordered[i];
        // Comparing the upper-case text gives the same order as compare(), which the gateway
        // relies on when UUIDs are ordered as strings.
        EXPECT_LT(UuidText::upper(a), UuidText::upper(b));
        EXPECT_EQ(UuidText::compare(a, a), 0);
    }
}

} // namespace
