#pragma once

#include "design/DynamicColor.h"

#include <QtCore/QString>

#include <optional>

// A colour lightened for dark backgrounds: each sRGB channel moves a fifth of the way to white.
QColor tintedForDarkMode(const QColor &color);

// A project's stored colour token as a dynamic colour: the token's colour in light, lightened
// in dark. A missing or unreadable token gives the accent, lightened from its dark variant.
DynamicColor projectTintColor(const std::optional<QString> &token);
