#pragma once

#include "viewmodels/calendar/MacCalendarSpan.h"

#include <QtCore/QList>

// Sizes the month grid: how many lanes of bars a week row of a given height shows, how many bars
// each day hides beyond them, and where a shown bar sits in its row.
namespace MacCalendarMonthGridLayout {

struct BarFrame {
    double x = 0;
    double y = 0; // below the day number strip
    double width = 0;
    double height = 0;
    double leadingInset = 0;
    double trailingInset = 0;
    friend bool operator==(const BarFrame &, const BarFrame &) = default;
};

double headerHeight(double scale);
double overflowHeight(double scale);
double laneHeight(double scale);
double laneGap(double scale);

// Rows share the height equally, with no minimum.
double rowHeight(double gridHeight, int rowCount);
// The most lanes (and their gaps) that fit between the day number strip and the overflow strip.
int laneCapacity(double rowHeight, double scale);
// Per column of the row, the bars in lanes at or beyond the capacity that cover it.
QList<int> hiddenCounts(const QList<MacCalendarSpan> &row, int capacity);
// "3 more".
QString overflowText(int hidden);
BarFrame barFrame(const MacCalendarSpan &span, double columnWidth, double scale);

} // namespace MacCalendarMonthGridLayout
