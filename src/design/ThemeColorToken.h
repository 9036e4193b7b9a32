#pragma once

#include "design/DynamicColor.h"

#include <array>

// The named colours every view draws with. The plain tokens come first, then the translucent
// palette tokens made from them; tokens with equal values are still separate roles.
enum class ThemeColorToken {
    pageBackground,
    textPrimary,
    surface,
    popoverBackground,
    sidebarBackground,
    accent,
    onAccent,
    disabledFill,
    subtleFill,
    textSecondary,
    destructive,
    warning,
    border,
    inputBorder,
    focusRing,
    divider,
    success,
    pipeline,
    hoverFill,
    accentWash,
    faintFill,
    faintBorder,
    chipFill,
    controlFill,
    controlFillHover,
    controlForeground,
};

namespace theme_color_token {

inline constexpr int count = static_cast<int>(ThemeColorToken::controlForeground) + 1;

DynamicColor color(ThemeColorToken token);
// The token's name as views and tests spell it ("pageBackground").
const char *name(ThemeColorToken token);

} // namespace theme_color_token
