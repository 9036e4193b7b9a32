/*
 * Derives colour variants: one opacity set on both the light and the dark colour, or a light and
 * dark pair built from packed RGB integers.
 */
#include "design/DynamicColor.h"

DynamicColor DynamicColor::withOpacity(double opacity) const
{
    DynamicColor result = *this;
    result.light.setAlphaF(static_cast<float>(opacity));
    result.dark.setAlphaF(static_cast<float>(opacity));
    return result;
}

DynamicColor DynamicColor::fromHex(quint32 light, quint32 dark)
{
    return {QColor::fromRgb(light), QColor::fromRgb(dark)};
}
