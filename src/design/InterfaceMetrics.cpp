/*
 * Scaling is delegated to scaledMetric with this value's current scale.
 */
#include "design/InterfaceMetrics.h"

#include "design/ScaledMetric.h"

double InterfaceMetrics::scaled(double base) const
{
    return scaledMetric(base, scale);
}

#include "moc_InterfaceMetrics.cpp"
