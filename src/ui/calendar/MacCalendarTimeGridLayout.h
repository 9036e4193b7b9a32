#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/calendar/MacCalendarTimeGridGeometry.h"
#include "ui/calendar/MacCalendarTimedBlock.h"
#include "viewmodels/calendar/MacCalendarLayout.h"

#include <QtCore/QList>

// Places the week and day layout on the time grid. A block's top and bottom are its start and
// end read on the wall clock of its day, so on a day with 23 or 25 hours a block still spans the
// hour rows its times name; it lasts at least half an hour and ends at its day's last second.
namespace MacCalendarTimeGridLayout {

struct Placement {
    double top = 0;
    double height = 0;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// A block's place across its day column, before its inset.
struct LaneFrame {
    double x = 0;
    double width = 0;
    friend bool operator==(const LaneFrame &, const LaneFrame &) = default;
};

// Overlapping blocks divide the whole column: a group of n lanes gives each lane a width of 1/n,
// and a block takes `laneSpan` lanes from its own, so none covers another and no part of the
// column beside a block stays empty while a lane next to it is free.
LaneFrame laneFrame(int lane, int laneSpan, int laneCount, double columnWidth);

Placement placeBlock(const MacCalendarOccurrence &occurrence, Timestamp day,
                     const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar);

// Every timed block of the shown days, column by column in list order, with its lanes.
QList<MacCalendarTimedBlock> timedBlocks(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry,
                                         const CalendarContext &calendar);

// The all-day row's height: its fullest cell, at least one empty cell's height.
double allDayRowHeight(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry);

} // namespace MacCalendarTimeGridLayout
