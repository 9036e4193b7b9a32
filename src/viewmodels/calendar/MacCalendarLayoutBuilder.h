#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"
#include "viewmodels/calendar/MacCalendarSpan.h"

#include <QtCore/QList>
#include <QtCore/QMap>

// Places occurrences on the calendar's grids: the all-day and timed lists of the week and day
// scopes, and the bars of the month grid, packed into lanes once for the whole month. Expects
// each occurrence id once (the expansion sees to that).
namespace MacCalendarLayoutBuilder {

struct DayBuckets {
    QMap<Timestamp, QList<MacCalendarOccurrence>> allDay;
    QMap<Timestamp, QList<MacCalendarOccurrence>> timed;
};

// Earlier start first; equal starts by id text, so events ("ci-") come before tasks ("task-").
bool occurrenceOrder(const MacCalendarOccurrence &a, const MacCalendarOccurrence &b);
// For month bars: anything with a length before anything without, longer before shorter, then by
// occurrenceOrder.
bool runOrder(const MacCalendarOccurrence &a, const MacCalendarOccurrence &b);

// Tasks and all-day events once, under the first shown day they cover; timed events under the
// day of their start when that day is shown.
DayBuckets dayBuckets(const QList<MacCalendarOccurrence> &occurrences, const QList<Timestamp> &days,
                      const CalendarContext &calendar);

// One list of bars per week row. Only days of the focused month get bars; an occurrence that runs
// over the month's edge is cut there and marked as continuing.
QList<QList<MacCalendarSpan>> layoutMonthSpans(const QList<MacCalendarOccurrence> &occurrences,
                                               const QList<QList<Timestamp>> &weeks, Timestamp focusedDate,
                                               const CalendarContext &calendar);

} // namespace MacCalendarLayoutBuilder
