/*
 * Checks, case by case, how MacQuickAddPrefill::fromSelection turns selected text into a quick-add
 * title and notes. By the expected values, the first non-blank line, trimmed, becomes the title.
 * The rest, stripped of blank space at both ends but keeping inner blank lines and indentation,
 * becomes the notes. CRLF and a lone CR both count as line breaks, and a selection with no visible
 * text gives no prefill at all.
 */
#include "app/MacQuickAddPrefill.h"

#include <gtest/gtest.h>

namespace {

// One table row; an empty expected value means the selection must yield no prefill.
struct PrefillCase {
    const char *name;
    QString selection;
    std::optional<MacQuickAddPrefill> expected;
};

class MacQuickAddPrefillTest : public ::testing::TestWithParam<PrefillCase> { };

TEST_P(MacQuickAddPrefillTest, SelectionBecomesTitleAndNotes)
{
    EXPECT_EQ(MacQuickAddPrefill::fromSelection(GetParam().selection), GetParam().expected);
}

// Each case's name becomes its generated test name, so names must stay unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Selections, MacQuickAddPrefillTest,
    ::testing::Values(PrefillCase{"CrLfWithBlankLines", QStringLiteral("\r\n  Buy milk  \r\nfrom the store\r\n\r\n"),
                                  MacQuickAddPrefill{QStringLiteral("Buy milk"), QStringLiteral("from the store")}},
                      PrefillCase{"SingleLine", QStringLiteral("\t Call Sam \t"),
                                  MacQuickAddPrefill{QStringLiteral("Call Sam"), {}}},
                      PrefillCase{"OnlyBlankLinesAfterTitle", QStringLiteral("Title\n\n   \n\t\n"),
                                  MacQuickAddPrefill{QStringLiteral("Title"), {}}},
                      PrefillCase{"NotesKeepInnerLayout", QStringLiteral("Title\n\n  first\n\n  last  "),
                                  MacQuickAddPrefill{QStringLiteral("Title"), QStringLiteral("first\n\n  last")}},
                      PrefillCase{"OldMacLineEndings", QStringLiteral("One\rTwo"),
                                  MacQuickAddPrefill{QStringLiteral("One"), QStringLiteral("Two")}},
                      PrefillCase{"OnlyWhiteSpace", QStringLiteral(" \n\r\n\t "), std::nullopt},
                      PrefillCase{"Empty", QString(), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
