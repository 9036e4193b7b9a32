#pragma once

#include "design/ColorAppearance.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// Projects store their colour as a short token: a hex code ("#8B5CF6"), a palette name ("violet")
// or a utility class name ("bg-violet-500"). Calendar items store hex codes.

// The theme's accent colour: what a token that resolves to nothing shows, so that every project
// has a visible colour.
QColor themeAccentColor(ColorAppearance appearance);

// The colour of a palette name, compared exactly ("gray" and "grey" are both known).
std::optional<QColor> paletteColor(const QString &name);

// Resolves any stored token: an arbitrary-value class "bg-[#10B981]", a known class, the 500 shade
// of a class of another shade ("text-red-300"), a hex code, or a palette name in any letter case;
// anything else gives the accent colour.
QColor colorFromToken(const std::optional<QString> &token, ColorAppearance appearance = ColorAppearance::light);
