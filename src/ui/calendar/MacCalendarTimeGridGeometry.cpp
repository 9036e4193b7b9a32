/*
 * Every measure is a base size passed through scaledMetric with the interface scale, so all of
 * them grow together. Only the column measures also depend on the width and the day count, and
 * they are recomputed on each call from the stored values.
 */
#include "ui/calendar/MacCalendarTimeGridGeometry.h"

#include "design/ScaledMetric.h"

#include <algorithm>

MacCalendarTimeGridGeometry::MacCalendarTimeGridGeometry(double scale, bool isDayScope, double width, int dayCount)
    : m_scale(scale), m_isDayScope(isDayScope), m_width(width), m_dayCount(dayCount)
{
}

double MacCalendarTimeGridGeometry::labelWidth() const
{
    return scaledMetric(56, m_scale);
}

double MacCalendarTimeGridGeometry::gutter() const
{
    return labelWidth() + scaledMetric(8, m_scale);
}

double MacCalendarTimeGridGeometry::columnWidth() const
{
    // With no days, columns have zero width instead of the width being divided by zero.
    if (m_dayCount <= 0)
        return 0;
    // A width narrower than the gutter gives zero-width columns; with a gutter of 64, a width of
    // 764 over 7 days gives columns of 100.
    return std::max(0.0, m_width - gutter()) / m_dayCount;
}

double MacCalendarTimeGridGeometry::columnX(int column) const
{
    return gutter() + column * columnWidth();
}

double MacCalendarTimeGridGeometry::hourHeight() const
{
    // Day scope uses taller hours than week scope, and its blocks have a larger minimum height.
    return scaledMetric(m_isDayScope ? 64 : 56, m_scale);
}

double MacCalendarTimeGridGeometry::hourLabelLift() const
{
    return scaledMetric(6, m_scale);
}

double MacCalendarTimeGridGeometry::minimumBlockHeight() const
{
    return scaledMetric(m_isDayScope ? 26 : 22, m_scale);
}

double MacCalendarTimeGridGeometry::blockInset() const
{
    return scaledMetric(2, m_scale);
}

double MacCalendarTimeGridGeometry::allDayChipHeight() const
{
    // One line of 11-point text and the chip's padding of 2 above and below.
    return scaledMetric(18, m_scale);
}

double MacCalendarTimeGridGeometry::allDayCellPadding() const
{
    return scaledMetric(2, m_scale);
}

double MacCalendarTimeGridGeometry::allDayMinimumHeight() const
{
    return scaledMetric(28, m_scale);
}
