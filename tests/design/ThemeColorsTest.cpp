/*
 * Checks the colour tables. Each ThemeColorToken resolves to a fixed light and dark colour, and
 * the QML gadget ThemeColors exposes every token as a property under that token's name. Section
 * accents share colours where one kind aliases another. Project tints are parsed from several
 * spellings, with the dark colour lightened toward white and a fallback to the accent. Task group
 * tones have one colour per appearance.
 */
#include "design/ThemeColors.h"
#include "design/ProjectTint.h"
#include "design/SectionAccent.h"
#include "design/TaskGroupTone.h"
#include "design/ThemeColorToken.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace {

// Builds an opaque colour from 0xRRGGBB; QColor::fromRgb ignores the alpha byte of a QRgb.
QColor rgb(quint32 hex)
{
    return QColor::fromRgb(hex);
}

// The same colour with its alpha set as a fraction, e.g. 0.05 for the faint hover fill.
QColor withAlpha(quint32 hex, double opacity)
{
    QColor color = QColor::fromRgb(hex);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

TEST(ThemeColorToken, PlainAndPaletteTokensResolvePerAppearance)
{
    struct Case {
        ThemeColorToken token;
        QColor light;
        QColor dark;
    };
    // Plain tokens are opaque. Wash, hover and border tokens carry a fixed alpha over a palette
    // colour, such as textPrimary at 0.05 for hoverFill.
    const Case cases[] = {
        {ThemeColorToken::pageBackground, rgb(0xFAFAFA), rgb(0x19191C)},
        {ThemeColorToken::textPrimary, rgb(0x171717), rgb(0xEDEDEF)},
        {ThemeColorToken::sidebarBackground, rgb(0xFAFAFA), rgb(0x131314)},
        {ThemeColorToken::accent, rgb(0x2563EB), rgb(0x3B82F6)},
        {ThemeColorToken::onAccent, rgb(0xFFFFFF), rgb(0xFFFFFF)},
        {ThemeColorToken::textSecondary, rgb(0x71717A), rgb(0xA5A5A7)},
        {ThemeColorToken::destructive, rgb(0xDC2626), rgb(0xDC2626)},
        {ThemeColorToken::warning, rgb(0xB45309), rgb(0xFBBF24)},
        {ThemeColorToken::divider, rgb(0xEDEDEF), rgb(0x27272B)},
        {ThemeColorToken::pipeline, rgb(0xC2410C), rgb(0xFB923C)},
        {ThemeColorToken::hoverFill, withAlpha(0x171717, 0.05), withAlpha(0xEDEDEF, 0.05)},
        {ThemeColorToken::accentWash, withAlpha(0x2563EB, 0.05), withAlpha(0x3B82F6, 0.05)},
        {ThemeColorToken::faintBorder, withAlpha(0xE4E4E7, 0.55), withAlpha(0x2B2B2E, 0.55)},
        {ThemeColorToken::controlFillHover, withAlpha(0x171717, 0.18), withAlpha(0xEDEDEF, 0.18)},
    };
    for (const Case &c : cases) {
        const DynamicColor color = theme_color_token::color(c.token);
        EXPECT_EQ(color.resolved(ColorAppearance::light), c.light) << theme_color_token::name(c.token);
        EXPECT_EQ(color.resolved(ColorAppearance::dark), c.dark) << theme_color_token::name(c.token);
    }
    // The whole DynamicColor, light and dark, must match, not one appearance only.
    EXPECT_EQ(theme_color_token::color(ThemeColorToken::controlForeground),
              theme_color_token::color(ThemeColorToken::textPrimary));
}

TEST(ThemeColorToken, TheQmlGadgetCarriesEveryTokenUnderItsName)
{
    // Runs once per appearance, comparing the colour each gadget property yields with what the
    // token resolves to for that appearance.
    for (bool dark : {false, true}) {
        const ThemeColors colors = ThemeColors::forAppearance(dark);
        const QMetaObject &meta = ThemeColors::staticMetaObject;
        // Casting each index from 0 to count-1 to a token assumes the enum's values are contiguous
        // from zero.
        for (int index = 0; index < theme_color_token::count; ++index) {
            const auto token = static_cast<ThemeColorToken>(index);
            // For an unknown name, indexOfProperty gives -1 and property(-1) is invalid, so a
            // token with no matching property fails the assert below.
            const QMetaProperty property = meta.property(meta.indexOfProperty(theme_color_token::name(token)));
            ASSERT_TRUE(property.isValid()) << theme_color_token::name(token);
            EXPECT_EQ(property.readOnGadget(&colors).value<QColor>(),
                      theme_color_token::color(token).resolved(dark ? ColorAppearance::dark : ColorAppearance::light))
                << theme_color_token::name(token);
        }
    }
}

TEST(SectionAccent, AliasesEqualTheirSourcesAndOnlyNeutralLacksAHue)
{
    using Kind = SectionAccent::Kind;
    // Each pair names an alias and its source, which must compare equal as a whole accent.
    EXPECT_EQ(SectionAccent::of(Kind::comments), SectionAccent::of(Kind::upNext));
    EXPECT_EQ(SectionAccent::of(Kind::trackers), SectionAccent::of(Kind::subtasks));
    EXPECT_EQ(SectionAccent::of(Kind::personalTrackers), SectionAccent::of(Kind::notes));
    EXPECT_EQ(SectionAccent::of(Kind::personalTasks), SectionAccent::of(Kind::schedule));
    EXPECT_EQ(SectionAccent::of(Kind::personalProjects), SectionAccent::of(Kind::updates));
    EXPECT_FALSE(SectionAccent::of(Kind::neutral).isHued);
    EXPECT_TRUE(SectionAccent::of(Kind::assignees).isHued);
    // Spot values pin the assignees hue in both of its roles, and neutral's grey icon.
    const SectionAccent assignees = SectionAccent::of(Kind::assignees);
    EXPECT_EQ(assignees.icon.light, rgb(0xE11D48));
    EXPECT_EQ(assignees.label.dark, rgb(0xFFF1F2));
    EXPECT_EQ(SectionAccent::of(Kind::neutral).icon.light, rgb(0x52525B));
}

TEST(ProjectTint, LightIsTheTokenColourAndDarkIsLightenedTowardWhite)
{
    const DynamicColor green = projectTintColor(QStringLiteral("#22C55E"));
    EXPECT_EQ(green.light, rgb(0x22C55E));
    // Each channel c becomes c + 0.2 (1 - c): 0x22 -> 78.2, 0xC5 -> 208.6, 0x5E -> 126.2.
    EXPECT_EQ(green.dark.red(), 78);
    EXPECT_EQ(green.dark.green(), 209);
    EXPECT_EQ(green.dark.blue(), 126);

    // The fallback's dark colour is the dark accent 0x3B82F6 put through the same lightening.
    const QColor darkAccent = tintedForDarkMode(rgb(0x3B82F6));
    // A null token, an empty one, one of only whitespace and one that does not parse all fall back
    // to the accent: 0x2563EB in light.
    for (const std::optional<QString> &token :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("  \n")),
          std::optional<QString>(QStringLiteral("not-a-colour"))}) {
        const DynamicColor tint = projectTintColor(token);
        EXPECT_EQ(tint.light, rgb(0x2563EB));
        EXPECT_EQ(tint.dark, darkAccent);
    }
    // Besides #RRGGBB, a colour name and the bg-[#RRGGBB] form are parsed.
    EXPECT_EQ(projectTintColor(QStringLiteral("violet")).light, rgb(0x8B5CF6));
    EXPECT_EQ(projectTintColor(QStringLiteral("bg-[#10B981]")).light, rgb(0x10B981));
}

TEST(TaskGroupTone, EachToneHasItsLightAndDarkColour)
{
    EXPECT_EQ(task_group_tone::color(TaskGroupTone::amber, ColorAppearance::light), rgb(0xB45309));
    EXPECT_EQ(task_group_tone::color(TaskGroupTone::amber, ColorAppearance::dark), rgb(0xFCD34D));
    EXPECT_EQ(task_group_tone::color(TaskGroupTone::emerald, ColorAppearance::dark), rgb(0x6EE7B7));
    const ThemeColors dark = ThemeColors::forAppearance(true);
    // A tone looked up by its name on the dark gadget gives the dark colour of that tone.
    EXPECT_EQ(dark.tone(QStringLiteral("indigo")), rgb(0xA5B4FC));
    // A null QVariant takes the same fallback as a missing tint token.
    EXPECT_EQ(dark.projectTint(QVariant()), tintedForDarkMode(rgb(0x3B82F6)));
}

} // namespace
