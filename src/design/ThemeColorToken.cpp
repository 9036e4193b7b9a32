/*
 * Defines the colour of every theme token. Plain tokens carry a fixed light and dark RRGGBB value,
 * and palette tokens take a plain token at an opacity. Both tables are indexed by the token's
 * enumeration value, the plain table first. color() and name() share that indexing.
 */
#include "design/ThemeColorToken.h"

namespace theme_color_token {

namespace {

struct PlainToken {
    const char *name;
    quint32 light;
    quint32 dark;
};

// Light and dark variants as RRGGBB, in the order of the enumeration.
constexpr std::array<PlainToken, 18> plainTokens{{
    {"pageBackground", 0xFAFAFA, 0x19191C},
    {"textPrimary", 0x171717, 0xEDEDEF},
    {"surface", 0xFFFFFF, 0x212125},
    {"popoverBackground", 0xFFFFFF, 0x212125},
    {"sidebarBackground", 0xFAFAFA, 0x131314},
    {"accent", 0x2563EB, 0x3B82F6},
    {"onAccent", 0xFFFFFF, 0xFFFFFF},
    {"disabledFill", 0xF4F4F5, 0x2B2B2E},
    {"subtleFill", 0xF4F4F5, 0x2B2B2E},
    {"textSecondary", 0x71717A, 0xA5A5A7},
    {"destructive", 0xDC2626, 0xDC2626},
    {"warning", 0xB45309, 0xFBBF24},
    {"border", 0xE4E4E7, 0x2B2B2E},
    {"inputBorder", 0xE4E4E7, 0x2B2B2E},
    {"focusRing", 0x2563EB, 0x3B82F6},
    {"divider", 0xEDEDEF, 0x27272B},
    {"success", 0x059669, 0x34D399},
    {"pipeline", 0xC2410C, 0xFB923C},
}};

struct PaletteToken {
    const char *name;
    ThemeColorToken source;
    double opacity;
};

constexpr std::array<PaletteToken, 8> paletteTokens{{
    {"hoverFill", ThemeColorToken::textPrimary, 0.05},
    {"accentWash", ThemeColorToken::accent, 0.05},
    {"faintFill", ThemeColorToken::textPrimary, 0.045},
    {"faintBorder", ThemeColorToken::border, 0.55},
    {"chipFill", ThemeColorToken::textPrimary, 0.07},
    {"controlFill", ThemeColorToken::textPrimary, 0.09},
    {"controlFillHover", ThemeColorToken::textPrimary, 0.18},
    {"controlForeground", ThemeColorToken::textPrimary, 1.0},
}};

// The two tables must together cover every token, in the enumeration's order, or the indexing in
// color() and name() picks the wrong entry.
static_assert(plainTokens.size() + paletteTokens.size() == count);

} // namespace

DynamicColor color(ThemeColorToken token)
{
    // Example: hoverFill is value 18, one past the 18 plain tokens, so it reads paletteTokens[0]:
    // textPrimary at opacity 0.05.
    const auto index = static_cast<size_t>(token);
    if (index < plainTokens.size())
        return DynamicColor::fromHex(plainTokens[index].light, plainTokens[index].dark);
    const PaletteToken &palette = paletteTokens[index - plainTokens.size()];
    // The recursion is one level deep here, since every palette source is a plain token.
    return color(palette.source).withOpacity(palette.opacity);
}

const char *name(ThemeColorToken token)
{
    const auto index = static_cast<size_t>(token);
    if (index < plainTokens.size())
        return plainTokens[index].name;
    // A token past the plain table takes its name from the palette table, offset by the plain
    // count.
    return paletteTokens[index - plainTokens.size()].name;
}

} // namespace theme_color_token
