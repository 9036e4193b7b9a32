/*
 * Gives the bezier control points, or an empty list for linear motion.
 */
#include "viewmodels/projects/ProjectsRegroupAnimation.h"

QList<qreal> ProjectsRegroupAnimation::bezierCurve() const
{
    if (isLinear)
        return {};
    return {0.4, 0.0, 0.2, 1.0, 1.0, 1.0};
}

#include "moc_ProjectsRegroupAnimation.cpp"
