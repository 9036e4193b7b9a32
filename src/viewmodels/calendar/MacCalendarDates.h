#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>

// Day and week arithmetic of the calendar page, in the user's calendar.
namespace MacCalendarDates {

// The start of the first day of the week (by the calendar's first weekday) that holds `time`.
Timestamp startOfWeek(Timestamp time, const CalendarContext &calendar);
// The starts of the seven days of that week, in order.
QList<Timestamp> weekDays(Timestamp time, const CalendarContext &calendar);
// 23:59:59 of the day that holds `time` (the day's last second, not the next midnight).
Timestamp endOfDay(Timestamp time, const CalendarContext &calendar);
// 12:00 of the day that holds `time`; after the gap when a clock change skips noon.
Timestamp noonOfDay(Timestamp time, const CalendarContext &calendar);
// The starts of every day from the day of `start` through the day of `end`, both included.
QList<Timestamp> daysInRange(Timestamp start, Timestamp end, const CalendarContext &calendar);

} // namespace MacCalendarDates
