#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

// One animation of the views as QML animations take it: duration in milliseconds, easing
// type (a QEasingCurve::Type) and, for a cubic curve, its control points.
class MotionCurve {
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(int easingType MEMBER easingType)
    Q_PROPERTY(QVariantList bezierCurve MEMBER bezierCurve)

public:
    int duration = 0;
    int easingType = 0;
    QVariantList bezierCurve;

    static MotionCurve cubic(int duration, double x1, double y1, double x2, double y2);
    static MotionCurve linear(int duration);

    friend bool operator==(const MotionCurve &, const MotionCurve &) = default;
};
