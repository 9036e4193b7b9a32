#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// A colour written as six hexadecimal digits, with or without one leading "#" and surrounding
// white space ("#3B82F6", " 3b82f6\n"): an opaque sRGB colour; any other text gives none.
std::optional<QColor> colorFromHexString(const QString &text);
