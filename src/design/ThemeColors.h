#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

// Every colour token resolved for one appearance, as views read them: Theme.color.surface.
// A new value is published when the appearance changes, so bindings repaint without rebuilding.
class ThemeColors {
    Q_GADGET
    QML_VALUE_TYPE(themeColors)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor popoverBackground MEMBER popoverBackground)
    Q_PROPERTY(QColor sidebarBackground MEMBER sidebarBackground)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor disabledFill MEMBER disabledFill)
    Q_PROPERTY(QColor subtleFill MEMBER subtleFill)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary)
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor inputBorder MEMBER inputBorder)
    Q_PROPERTY(QColor focusRing MEMBER focusRing)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor pipeline MEMBER pipeline)
    Q_PROPERTY(QColor hoverFill MEMBER hoverFill)
    Q_PROPERTY(QColor accentWash MEMBER accentWash)
    Q_PROPERTY(QColor faintFill MEMBER faintFill)
    Q_PROPERTY(QColor faintBorder MEMBER faintBorder)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(QColor controlFill MEMBER controlFill)
    Q_PROPERTY(QColor controlFillHover MEMBER controlFillHover)
    Q_PROPERTY(QColor controlForeground MEMBER controlForeground)

public:
    static ThemeColors forAppearance(bool dark);

    // A project's colour token (hex, palette or class name) in this appearance.
    Q_INVOKABLE QColor projectTint(const QVariant &token) const;
    // A task group tone ("amber", "sky", "violet", "indigo", "emerald") in this appearance.
    Q_INVOKABLE QColor tone(const QString &toneName) const;
    // A colour at an opacity, for the washes the views lay over their backgrounds.
    Q_INVOKABLE QColor withOpacity(const QColor &color, double opacity) const;

    bool isDark = false;
    QColor pageBackground;
    QColor textPrimary;
    QColor surface;
    QColor popoverBackground;
    QColor sidebarBackground;
    QColor accent;
    QColor onAccent;
    QColor disabledFill;
    QColor subtleFill;
    QColor textSecondary;
    QColor destructive;
    QColor warning;
    QColor border;
    QColor inputBorder;
    QColor focusRing;
    QColor divider;
    QColor success;
    QColor pipeline;
    QColor hoverFill;
    QColor accentWash;
    QColor faintFill;
    QColor faintBorder;
    QColor chipFill;
    QColor controlFill;
    QColor controlFillHover;
    QColor controlForeground;

    friend bool operator==(const ThemeColors &, const ThemeColors &) = default;
};
