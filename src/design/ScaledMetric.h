#pragma once

// The drawn size of a base metric at an interface scale: unchanged at exactly 1, otherwise the
// product rounded to the nearest half point, halves away from zero (so it is odd-symmetric).
double scaledMetric(double base, double scale);
