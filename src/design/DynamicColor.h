#pragma once

#include "design/ColorAppearance.h"

#include <QtGui/QColor>

// One colour with a light and a dark variant; views resolve it for the appearance they draw in.
struct DynamicColor {
    QColor light;
    QColor dark;

    QColor resolved(ColorAppearance appearance) const { return appearance == ColorAppearance::dark ? dark : light; }
    // The same colour at a fixed opacity in both variants.
    DynamicColor withOpacity(double opacity) const;

    // From two "RRGGBB" hex values (no "#").
    static DynamicColor fromHex(quint32 light, quint32 dark);

    friend bool operator==(const DynamicColor &, const DynamicColor &) = default;
};
