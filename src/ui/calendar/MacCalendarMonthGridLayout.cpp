/*
 * Computes the month grid's metrics from a scale: the header, the overflow line, lane height and
 * gap, how many bar lanes a row holds, how many bars each day hides, and where a bar sits in its
 * row.
 */
#include "ui/calendar/MacCalendarMonthGridLayout.h"

#include "design/ScaledMetric.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace MacCalendarMonthGridLayout {

namespace {

constexpr int daysPerRow = 7;
// A bar end that stops inside the row keeps off the cell's edge by this much, at every scale.
constexpr double barEndInset = 2;

} // namespace

double headerHeight(double scale)
{
    return scaledMetric(24, scale);
}

double overflowHeight(double scale)
{
    return scaledMetric(15, scale);
}

double laneHeight(double scale)
{
    return scaledMetric(18, scale);
}

double laneGap(double scale)
{
    return scaledMetric(2, scale);
}

double rowHeight(double gridHeight, int rowCount)
{
    // A row count below one is treated as one, so an empty grid does not divide by zero.
    return gridHeight / std::max(rowCount, 1);
}

int laneCapacity(double rowHeight, double scale)
{
    // If the metrics come out as 24, 15, 18 and 2, a row 100 high leaves 61, and (61 + 2) / 20 =
    // 3.15 floors to 3 lanes.
    const double available = rowHeight - headerHeight(scale) - overflowHeight(scale);
    if (available <= 0)
        return 0;
    const double gap = laneGap(scale);
    // The extra gap in the numerator accounts for n lanes needing only n - 1 gaps between them.
    return std::max(0, int(std::floor((available + gap) / (laneHeight(scale) + gap))));
}

QList<int> hiddenCounts(const QList<MacCalendarSpan> &row, int capacity)
{
    QList<int> counts(daysPerRow, 0);
    for (const MacCalendarSpan &span : row) {
        // Spans in lanes that fit are drawn; only lanes at or past capacity count as hidden.
        if (span.lane < capacity)
            continue;
        // Columns are clamped to the row, so only visible days count: a span over columns 5 to 9
        // adds one to days 5 and 6.
        for (int column = std::max(0, span.startColumn); column <= std::min(daysPerRow - 1, span.endColumn); ++column)
            ++counts[column];
    }
    return counts;
}

QString overflowText(int hidden)
{
    return QString::number(hidden) + u" more"_s;
}

BarFrame barFrame(const MacCalendarSpan &span, double columnWidth, double scale)
{
    BarFrame frame;
    // Each lane steps down by its height plus one gap. The width includes both end columns, so
    // columns 2 to 4 make three columns.
    frame.x = span.startColumn * columnWidth;
    frame.y = span.lane * (laneHeight(scale) + laneGap(scale));
    frame.width = (span.endColumn - span.startColumn + 1) * columnWidth;
    frame.height = laneHeight(scale);
    // An end that continues into the next or previous row stays flush with the cell edge.
    frame.leadingInset = span.continuesBefore ? 0 : barEndInset;
    frame.trailingInset = span.continuesAfter ? 0 : barEndInset;
    return frame;
}

} // namespace MacCalendarMonthGridLayout
