#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// How the sidebar animates the next change of its project groups: the standard curve, a cubic
// bezier (0.4, 0, 0.2, 1) over 190 ms, or a linear 80 ms while the desktop reduces motion.
struct ProjectsRegroupAnimation {
    Q_GADGET
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(bool isLinear MEMBER isLinear)
    Q_PROPERTY(QList<qreal> bezierCurve READ bezierCurve)

public:
    int durationMs = 190;
    bool isLinear = false;

    static ProjectsRegroupAnimation standard() { return {190, false}; }
    static ProjectsRegroupAnimation reduced() { return {80, true}; }
    static ProjectsRegroupAnimation forMotion(bool reducesMotion) { return reducesMotion ? reduced() : standard(); }

    // The control points in the form QML's Easing.BezierSpline takes; empty when linear.
    QList<qreal> bezierCurve() const;

    friend bool operator==(const ProjectsRegroupAnimation &, const ProjectsRegroupAnimation &) = default;
};
