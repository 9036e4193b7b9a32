#pragma once

#include "viewmodels/calendar/MacCalendarOccurrence.h"

// One timed occurrence placed in its day column: its vertical place in the hour grid. Every block
// takes its column's full width; where times overlap, a block later in its day's list is drawn
// over the earlier ones and takes the clicks there.
struct MacCalendarTimedBlock {
    MacCalendarOccurrence occurrence;
    int column = 0;
    double top = 0;
    double height = 0;

    bool showsSecondLine() const;
};
