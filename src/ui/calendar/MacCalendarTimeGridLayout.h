#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/calendar/MacCalendarTimeGridGeometry.h"
#include "ui/calendar/MacCalendarTimedBlock.h"
#include "viewmodels/calendar/MacCalendarLayout.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

// Places the week and day layout on the time grid. A block's top and bottom are its start and
// end read on the wall clock of its day, so on a day with 23 or 25 hours a block still spans the
// hour rows its times name; it lasts at least half an hour and ends at its day's last second.
namespace MacCalendarTimeGridLayout {

struct Placement {
    double top = 0;
    double height = 0;
    friend bool operator==(const Placement &, const Placement &) = default;
};

Placement placeBlock(const MacCalendarOccurrence &occurrence, Timestamp day,
                     const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar);

// Every timed block of the shown days, column by column in list order, which is also the order
// they are drawn in: a later block lies over an earlier one it overlaps.
QList<MacCalendarTimedBlock> timedBlocks(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry,
                                         const CalendarContext &calendar);

// Where a block is drawn in the hour grid: its column's full width less the inset on each side,
// whatever else overlaps it there.
QRectF blockFrame(const MacCalendarTimedBlock &block, const MacCalendarTimeGridGeometry &geometry);

// The all-day row's height: its fullest cell, at least one empty cell's height.
double allDayRowHeight(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry);

} // namespace MacCalendarTimeGridLayout
