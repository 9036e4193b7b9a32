/*
 * Scales a base metric to the nearest half; scale 1 passes through.
 */
#include "design/ScaledMetric.h"

#include <cmath>

double scaledMetric(double base, double scale)
{
    if (scale == 1.0)
        return base;
    return std::round(base * scale * 2.0) / 2.0;
}
