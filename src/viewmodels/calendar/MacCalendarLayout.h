#pragma once

#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"
#include "viewmodels/calendar/MacCalendarSpan.h"

#include <QtCore/QList>
#include <QtCore/QMap>

// The laid-out visible period. Month scope: the days of the visible weeks, cut into rows, and the
// bars of each row. Week and day scopes: the shown days with their all-day and timed lists; a
// day with nothing on it has no key.
struct MacCalendarLayout {
    QList<Timestamp> days;
    QList<QList<Timestamp>> weeks;
    QList<QList<MacCalendarSpan>> monthWeeks;
    QMap<Timestamp, QList<MacCalendarOccurrence>> allDayByDay;
    QMap<Timestamp, QList<MacCalendarOccurrence>> timedByDay;
};
