#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"

#include <QtCore/QString>

// The short time texts of the calendar, in the user's locale: "9 AM" on the hour and "9:30 AM"
// otherwise (or the locale's 24-hour forms), the hour labels of the time grid and the time range
// of a timed block.
namespace CalendarTimeLabels {

QString calendarTimeLabel(Timestamp time, const CalendarContext &calendar);
// Empty for hour 0 and below; otherwise that hour of `day` (after a clock change's gap, the first
// valid moment), as the hour alone.
QString calendarHourLabel(int hour, Timestamp day, const CalendarContext &calendar);
// Start, or start " – " end, from the occurrence's own end (not one clipped to its day).
QString occurrenceTimeRangeLabel(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar);

} // namespace CalendarTimeLabels
