#pragma once

#include "viewmodels/calendar/MacCalendarOccurrence.h"

// One timed occurrence placed in its day column: its vertical place in the hour grid and, when it
// overlaps others, its lane among the lanes of its overlapping group, so that overlapping events
// stand side by side instead of hiding each other.
struct MacCalendarTimedBlock {
    MacCalendarOccurrence occurrence;
    int column = 0;
    int lane = 0;
    int laneCount = 1;
    double top = 0;
    double height = 0;

    bool showsSecondLine() const;
};
