/*
 * Decides whether a timed block is tall enough for a second text line.
 */
#include "ui/calendar/MacCalendarTimedBlock.h"

#include "ui/calendar/MacCalendarTimeGridGeometry.h"

bool MacCalendarTimedBlock::showsSecondLine() const
{
    return height > MacCalendarTimeGridGeometry::secondLineThreshold;
}
