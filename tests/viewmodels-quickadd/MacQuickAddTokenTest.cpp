/*
 * Table-driven checks of the quick-add field's text helpers. mentionToken and plainToken find the
 * word ending at the caret. caretAfterEdit infers the caret from the text before and after an
 * edit. quickAddCaretFromCursor and quickAddCharacters count characters, not UTF-16 code units.
 * removingToken cuts a range and collapses spaces. Every position in these tables is counted in
 * characters, so an accented letter or a toned emoji counts as one.
 */
#include "viewmodels/quickadd/MacQuickAddToken.h"

#include <gtest/gtest.h>

namespace {

using Token = std::optional<MacQuickAddToken>;

// A letter with a combining acute accent (two code points, one character).
const QString eAcute = QStringLiteral("e\u0301");
// A waving hand with a skin tone (two code points outside the BMP, one character).
const QString wave = QString::fromUtf8("\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD");

// mention and plain are the tokens expected from each finder for the same text and caret. A token
// holds its text and its start and end in characters.
struct TokenCase {
    const char *what;
    QString text;
    int caret;
    Token mention;
    Token plain;
};

class TokenTable : public testing::TestWithParam<TokenCase> { };

TEST_P(TokenTable, FindsTheWordBeforeTheCaret)
{
    const TokenCase &c = GetParam();
    EXPECT_EQ(mentionToken(c.text, c.caret), c.mention) << c.what;
    EXPECT_EQ(plainToken(c.text, c.caret), c.plain) << c.what;
}

// In "Call @an" with the caret at 8, the mention runs from the @ at 5 to 8, and its text "an"
// leaves the @ out. With the caret at 7 it is cut to "a". A caret of 99 is treated as the end, 6.
// In "Café @ré", é counts once, so the @ is at 5 and the end at 8, and the text comes back in
// precomposed form. A plain token needs at least two characters, and an @ inside a word leaves it
// plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenTable,
    testing::Values(
        TokenCase{"caret at the start", QStringLiteral("Call"), 0, std::nullopt, std::nullopt},
        TokenCase{"caret after a space", QStringLiteral("Call "), 5, std::nullopt, std::nullopt},
        TokenCase{"lone at sign", QStringLiteral("Call @"), 6, MacQuickAddToken{QString(), 5, 6}, std::nullopt},
        TokenCase{"mention query", QStringLiteral("Call @an"), 8, MacQuickAddToken{QStringLiteral("an"), 5, 8},
                  std::nullopt},
        TokenCase{"caret inside a mention", QStringLiteral("Call @an"), 7, MacQuickAddToken{QStringLiteral("a"), 5, 7},
                  std::nullopt},
        TokenCase{"one character is no plain token", QStringLiteral("Fix x"), 5, std::nullopt, std::nullopt},
        TokenCase{"an e-mail is a plain token", QStringLiteral("Mail ann@x.io"), 13, std::nullopt,
                  MacQuickAddToken{QStringLiteral("ann@x.io"), 5, 13}},
        TokenCase{"a tab does not split", QStringLiteral("a\tto"), 4, std::nullopt,
                  MacQuickAddToken{QStringLiteral("a\tto"), 0, 4}},
        TokenCase{"caret beyond the end", QStringLiteral("Buy to"), 99, std::nullopt,
                  MacQuickAddToken{QStringLiteral("to"), 4, 6}},
        TokenCase{"negative caret", QStringLiteral("to"), -3, std::nullopt, std::nullopt},
        TokenCase{"combining mark is one character", QStringLiteral("Caf") + eAcute + QStringLiteral(" @r") + eAcute, 8,
                  MacQuickAddToken{QStringLiteral("r\u00E9"), 5, 8}, std::nullopt},
        TokenCase{"emoji is one character", wave + QStringLiteral(" to"), 4, std::nullopt,
                  MacQuickAddToken{QStringLiteral("to"), 2, 4}},
        TokenCase{"right-to-left word", QStringLiteral("\u05E9\u05DC\u05D5\u05DD @\u05D3\u05E0"), 8,
                  MacQuickAddToken{QStringLiteral("\u05D3\u05E0"), 5, 8}, std::nullopt}));

// before and after are the text around one edit. caret is where the cursor is expected to be
// afterwards, in characters.
struct CaretCase {
    const char *what;
    QString before;
    QString after;
    int caret;
};

class CaretTable : public testing::TestWithParam<CaretCase> { };

TEST_P(CaretTable, GuessesTheCaretFromTheEdit)
{
    const CaretCase &c = GetParam();
    EXPECT_EQ(caretAfterEdit(c.before, c.after), c.caret) << c.what;
}

// Inserting X into "abcd" puts the caret after X, at 3. Deleting the c puts it at 2. "ab" to "aab"
// could be an insert at 0 or 1, and the later caret, 2, is expected. An emoji typed after "a" ends
// at character 2.
INSTANTIATE_TEST_SUITE_P(Cases, CaretTable,
                         testing::Values(CaretCase{"typed at the end", QStringLiteral("ab"), QStringLiteral("abc"), 3},
                                         CaretCase{"typed inside", QStringLiteral("abcd"), QStringLiteral("abXcd"), 3},
                                         CaretCase{"deleted", QStringLiteral("abcd"), QStringLiteral("abd"), 2},
                                         CaretCase{"ambiguous insert", QStringLiteral("ab"), QStringLiteral("aab"), 2},
                                         CaretCase{"both empty", QString(), QString(), 0},
                                         CaretCase{"emoji typed", QStringLiteral("a"), QStringLiteral("a") + wave, 2}));

TEST(QuickAddCaret, RealCursorCountsCharactersNotCodeUnits)
{
    // The field reports UTF-16 positions; the emoji is four code units but one character.
    const QString text = wave + QStringLiteral(" ab");
    EXPECT_EQ(quickAddCaretFromCursor(text, int(text.size())), 4);
    EXPECT_EQ(quickAddCaretFromCursor(QStringLiteral("e\u0301x"), 2), 1);
    // The decomposed accent and its precomposed form are the same character.
    EXPECT_EQ(quickAddCharacters(QStringLiteral("e\u0301")), quickAddCharacters(QStringLiteral("\u00E9")));
}

// start and end are character positions of the range to cut. expected is the text after cutting
// and collapsing runs of spaces.
struct RemoveCase {
    const char *what;
    QString text;
    int start;
    int end;
    QString expected;
};

class RemoveTable : public testing::TestWithParam<RemoveCase> { };

TEST_P(RemoveTable, CutsTheTokenAndCollapsesSpaces)
{
    const RemoveCase &c = GetParam();
    EXPECT_EQ(removingToken(c.text, c.start, c.end), c.expected) << c.what;
}

// Cutting 5 to 9 from "Call @ann tomorrow" leaves two spaces, which collapse to "Call tomorrow". A
// cut at the end keeps one trailing space. Double spaces earlier in the text also collapse. A
// reversed range or one past the end returns the text unchanged. The emoji counts as one
// character, so 2 to 5 is "@jo".
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTable,
    testing::Values(
        RemoveCase{"mention in the middle", QStringLiteral("Call @ann tomorrow"), 5, 9,
                   QStringLiteral("Call tomorrow")},
        RemoveCase{"word at the end keeps one space", QStringLiteral("Buy milk tod"), 9, 12,
                   QStringLiteral("Buy milk ")},
        RemoveCase{"earlier double spaces collapse", QStringLiteral("a  b @x"), 5, 7, QStringLiteral("a b ")},
        RemoveCase{"end before start", QStringLiteral("abc"), 2, 1, QStringLiteral("abc")},
        RemoveCase{"end beyond the text", QStringLiteral("abc"), 1, 9, QStringLiteral("abc")},
        RemoveCase{"emoji before the token", wave + QStringLiteral(" @jo x"), 2, 5, wave + QStringLiteral(" x")}));

} // namespace
