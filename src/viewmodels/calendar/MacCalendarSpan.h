#pragma once

#include "viewmodels/calendar/MacCalendarOccurrence.h"

// The bar of one occurrence in one week row of the month grid: the columns it covers, whether it
// runs on before or after the row, and its vertical lane (the same in every row it crosses).
struct MacCalendarSpan {
    MacCalendarOccurrence occurrence;
    int startColumn = 0;
    int endColumn = 0;
    bool continuesBefore = false;
    bool continuesAfter = false;
    int lane = 0;

    QString id() const { return occurrence.id(); }
};
