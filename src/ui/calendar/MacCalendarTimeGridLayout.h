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

// Overlapping blocks stand side by side while each lane keeps `readableWidth`. When the column is
// too narrow for that they cascade instead: each keeps the readable width (at most the column's)
// and the lanes step right by equal offsets, the last one ending at the column's edge, so every
// block shows the start of its title where the next one does not cover it.
LaneFrame laneFrame(int lane, int laneCount, double columnWidth, double readableWidth);

Placement placeBlock(const MacCalendarOccurrence &occurrence, Timestamp day,
                     const MacCalendarTimeGridGeometry &geometry, const CalendarContext &calendar);

// Every timed block of the shown days, column by column in list order, with its lane.
QList<MacCalendarTimedBlock> timedBlocks(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry,
                                         const CalendarContext &calendar);

// The all-day row's height: its fullest cell, at least one empty cell's height.
double allDayRowHeight(const MacCalendarLayout &layout, const MacCalendarTimeGridGeometry &geometry);

} // namespace MacCalendarTimeGridLayout
