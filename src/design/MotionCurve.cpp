#include "design/MotionCurve.h"

#include <QtCore/QEasingCurve>

MotionCurve MotionCurve::cubic(int duration, double x1, double y1, double x2, double y2)
{
    // QML's bezier curve lists each segment's two control points and its end point.
    return {duration, QEasingCurve::BezierSpline, {x1, y1, x2, y2, 1.0, 1.0}};
}

MotionCurve MotionCurve::linear(int duration)
{
    return {duration, QEasingCurve::Linear, {}};
}

#include "moc_MotionCurve.cpp"
