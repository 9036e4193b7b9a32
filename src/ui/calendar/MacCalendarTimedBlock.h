#pragma once

#include "viewmodels/calendar/MacCalendarOccurrence.h"

// One timed occurrence placed in its day column: its vertical place in the hour grid and, when it
// overlaps others, its lanes among the lanes of its overlapping group, so that overlapping events
// share the column side by side instead of hiding each other. A block starts in `lane` and
// stretches over `laneSpan` lanes to its right that hold nothing beside it.
struct MacCalendarTimedBlock {
    MacCalendarOccurrence occurrence;
    int column = 0;
    int lane = 0;
    int laneSpan = 1;
    int laneCount = 1;
    double top = 0;
    double height = 0;

    bool showsSecondLine() const;
};
