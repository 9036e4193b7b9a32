#pragma once

#include "platform/foundation/CalendarContext.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"
#include "viewmodels/calendar/MacCalendarSpan.h"

#include <QtCore/QString>

// The tooltip texts of an occurrence and of a month bar: its project, then when it happens
// ("Due Mar 5", "Mar 5 – Mar 7 · All day", "9 AM – 10:30 AM"); a bar adds whether it runs on
// outside its week.
namespace CalendarOccurrenceHelp {

QString calendarOccurrenceHelp(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar);
QString calendarSpanHelp(const MacCalendarSpan &span, const CalendarContext &calendar);

} // namespace CalendarOccurrenceHelp
