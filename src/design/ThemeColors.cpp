/*
 * Builds the colour set QML reads for one appearance. Each token's dynamic colour is resolved to
 * light or dark once, into the fields. The invokable helpers resolve colours not held in the set,
 * such as project tints and task group tones, by the stored isDark, so they match the set's
 * appearance.
 */
#include "design/ThemeColors.h"

#include "design/ProjectTint.h"
#include "design/TaskGroupTone.h"
#include "design/ThemeColorToken.h"

#include <QtQml/QQmlEngine>

ThemeColors ThemeColors::forAppearance(bool dark)
{
    const ColorAppearance appearance = dark ? ColorAppearance::dark : ColorAppearance::light;
    // Resolves one token's dynamic colour for the chosen appearance; every field below takes
    // exactly one token.
    auto token = [appearance](ThemeColorToken token) { return theme_color_token::color(token).resolved(appearance); };
    ThemeColors colors;
    colors.isDark = dark;
    colors.pageBackground = token(ThemeColorToken::pageBackground);
    colors.textPrimary = token(ThemeColorToken::textPrimary);
    colors.surface = token(ThemeColorToken::surface);
    colors.popoverBackground = token(ThemeColorToken::popoverBackground);
    colors.sidebarBackground = token(ThemeColorToken::sidebarBackground);
    colors.accent = token(ThemeColorToken::accent);
    colors.onAccent = token(ThemeColorToken::onAccent);
    colors.disabledFill = token(ThemeColorToken::disabledFill);
    colors.subtleFill = token(ThemeColorToken::subtleFill);
    colors.textSecondary = token(ThemeColorToken::textSecondary);
    colors.destructive = token(ThemeColorToken::destructive);
    colors.warning = token(ThemeColorToken::warning);
    colors.border = token(ThemeColorToken::border);
    colors.inputBorder = token(ThemeColorToken::inputBorder);
    colors.focusRing = token(ThemeColorToken::focusRing);
    colors.divider = token(ThemeColorToken::divider);
    colors.success = token(ThemeColorToken::success);
    colors.pipeline = token(ThemeColorToken::pipeline);
    colors.hoverFill = token(ThemeColorToken::hoverFill);
    colors.accentWash = token(ThemeColorToken::accentWash);
    colors.faintFill = token(ThemeColorToken::faintFill);
    colors.faintBorder = token(ThemeColorToken::faintBorder);
    colors.chipFill = token(ThemeColorToken::chipFill);
    colors.controlFill = token(ThemeColorToken::controlFill);
    colors.controlFillHover = token(ThemeColorToken::controlFillHover);
    colors.controlForeground = token(ThemeColorToken::controlForeground);
    return colors;
}

QColor ThemeColors::projectTint(const QVariant &token) const
{
    // An invalid or null QVariant becomes no token at all, instead of the text toString would give
    // it.
    const std::optional<QString> text =
        token.isValid() && !token.isNull() ? std::optional<QString>(token.toString()) : std::nullopt;
    return projectTintColor(text).resolved(isDark ? ColorAppearance::dark : ColorAppearance::light);
}

QColor ThemeColors::tone(const QString &toneName) const
{
    // Built once on first call and shared by every ThemeColors value.
    static const QHash<QString, TaskGroupTone> tones{
        {QStringLiteral("amber"), TaskGroupTone::amber},     {QStringLiteral("sky"), TaskGroupTone::sky},
        {QStringLiteral("violet"), TaskGroupTone::violet},   {QStringLiteral("indigo"), TaskGroupTone::indigo},
        {QStringLiteral("emerald"), TaskGroupTone::emerald},
    };
    const auto found = tones.constFind(toneName);
    if (found == tones.constEnd()) {
        qWarning("Unknown task group tone \"%s\"", qPrintable(toneName));
        // An unknown name warns and falls back to the secondary text colour, so the heading stays
        // visible.
        return textSecondary;
    }
    return task_group_tone::color(*found, isDark ? ColorAppearance::dark : ColorAppearance::light);
}

QColor ThemeColors::withOpacity(const QColor &color, double opacity) const
{
    QColor result = color;
    // Scales the colour's existing alpha instead of replacing it: a colour at alpha 0.5 with
    // opacity 0.4 ends at 0.2.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

#include "moc_ThemeColors.cpp"
