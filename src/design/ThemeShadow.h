/*
 * Describes a soft shadow as a QML value type, and offers two presets in translucent black.
 */
#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

// A soft shadow: its colour, blur radius and offset in points (not scaled).
class ThemeShadow {
    Q_GADGET
    QML_VALUE_TYPE(themeShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)

public:
    QColor color;
    double radius = 0;
    double x = 0;
    double y = 0;

    // Alpha is 0.04 × 255 = 10.2, rounded to 10, with blur 8 and a 2-point downward offset;
    // floating gives 20.4 → 20, blur 18 and offset 6.
    static ThemeShadow card() { return {QColor(0, 0, 0, qRound(0.04 * 255)), 8, 0, 2}; }
    static ThemeShadow floating() { return {QColor(0, 0, 0, qRound(0.08 * 255)), 18, 0, 6}; }

    friend bool operator==(const ThemeShadow &, const ThemeShadow &) = default;
};
