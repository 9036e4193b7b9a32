/*
 * Checks how colorFromToken turns a stored colour token into an opaque QColor, when it falls back
 * to the appearance's accent, and which bare names paletteColor knows. The table cases run through
 * one parameterised test. Absent, blank and unreadable tokens all land on the light accent.
 * Prefixed shade tokens, bracketed six-digit hex, bare palette names and plain hex resolve to
 * colours.
 */
#include "design/ColorTokens.h"

#include <gtest/gtest.h>

namespace {

// The light appearance's accent, which every one-argument colorFromToken call in the table also
// falls back to.
const QColor lightAccent = QColor::fromRgb(37, 99, 235);

QColor hex(const char *code)
{
    return QColor(QString::fromUtf8(code));
}

struct TokenCase {
    // Optional so that an absent token and an empty string stay separate cases, although both are
    // expected to fall back.
    std::optional<const char *> token;
    QColor color;
};

class ColorFromTokenTest : public ::testing::TestWithParam<TokenCase> { };

TEST_P(ColorFromTokenTest, ResolvesStoredTokens)
{
    const TokenCase &c = GetParam();
    const std::optional<QString> token = c.token ? std::optional<QString>(QString::fromUtf8(*c.token)) : std::nullopt;
    const QColor color = colorFromToken(token);
    // Comparing name(), the lowercase #rrggbb form, makes upper- and lower-case expected hex equal
    // and leaves alpha to the next check.
    EXPECT_EQ(color.name(), c.color.name()) << (c.token ? *c.token : "(absent)");
    EXPECT_EQ(color.alpha(), 255);
}

// The cases show that the shade number and the bg-/text- prefix are ignored: red-700 and
// text-red-300 give the same colour. A capitalised bare name resolves while a capitalised prefixed
// name does not. Neutral is known only in prefixed form and gray only bare. A bare name with a
// shade but no prefix falls back.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ColorFromTokenTest,
    ::testing::Values(TokenCase{std::nullopt, lightAccent}, TokenCase{"", lightAccent}, TokenCase{"  \n", lightAccent},
                      TokenCase{"bg-violet-500", hex("#8b5cf6")}, TokenCase{"  bg-teal-400\n", hex("#2dd4bf")},
                      TokenCase{"bg-[#10B981]", hex("#10b981")}, TokenCase{"bg-[#10B98]", lightAccent},
                      TokenCase{"bg-[red]", lightAccent}, TokenCase{"bg-red-700", hex("#ef4444")},
                      TokenCase{"text-red-300", hex("#ef4444")}, TokenCase{"bg-neutral-200", hex("#737373")},
                      TokenCase{"bg-gray-500", lightAccent}, TokenCase{"gray", hex("#71717A")},
                      TokenCase{"Gray", hex("#71717A")}, TokenCase{"Violet", hex("#8B5CF6")},
                      TokenCase{"bg-Violet-500", lightAccent}, TokenCase{"neutral", lightAccent},
                      TokenCase{"graphite", hex("#374151")}, TokenCase{"#abc", lightAccent},
                      TokenCase{"#8B5CF6", hex("#8B5CF6")}, TokenCase{"##8B5CF6", lightAccent},
                      TokenCase{"bg-red-abc", lightAccent}, TokenCase{"red-500", lightAccent}));

TEST(ColorFromToken, FallsBackToTheAccentOfTheAppearance)
{
    // An unreadable token falls back to the accent of whichever appearance is passed, here the
    // dark one.
    EXPECT_EQ(colorFromToken(QStringLiteral("nonsense"), ColorAppearance::dark), QColor::fromRgb(59, 130, 246));
    EXPECT_EQ(colorFromToken(std::nullopt, ColorAppearance::light), lightAccent);
}

TEST(PaletteColor, KnowsOnlyExactLowerCaseNames)
{
    // Grey and zinc share the gray colour, and the lookup is exact: a capitalised name is unknown
    // here even though colorFromToken accepts one.
    EXPECT_EQ(paletteColor(QStringLiteral("grey")), hex("#71717A"));
    EXPECT_EQ(paletteColor(QStringLiteral("zinc")), hex("#71717A"));
    EXPECT_EQ(paletteColor(QStringLiteral("Red")), std::nullopt);
    EXPECT_EQ(paletteColor(QStringLiteral("neutral")), std::nullopt);
}

} // namespace
