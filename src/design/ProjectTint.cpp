/*
 * Builds a project's light and dark tints from its colour token, lightening the dark one.
 */
#include "design/ProjectTint.h"

#include "design/ColorTokens.h"

QColor tintedForDarkMode(const QColor &color)
{
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return color;
    // A channel of 0.5 becomes 0.6, 0 becomes 0.2 and 1 stays 1; alpha is left as it is.
    auto lighten = [](float channel) { return channel + 0.2f * (1.0f - channel); };
    return QColor::fromRgbF(lighten(rgb.redF()), lighten(rgb.greenF()), lighten(rgb.blueF()), rgb.alphaF());
}

DynamicColor projectTintColor(const std::optional<QString> &token)
{
    return {colorFromToken(token, ColorAppearance::light),
            tintedForDarkMode(colorFromToken(token, ColorAppearance::dark))};
}
