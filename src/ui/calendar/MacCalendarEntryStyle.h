#pragma once

#include "design/DynamicColor.h"
#include "viewmodels/calendar/CalendarEntry.h"
#include "viewmodels/calendar/MacCalendarSpan.h"

#include <QtCore/QString>

// How an entry is drawn on every calendar grid: its colour (a task follows its project; an event
// its own six-digit colour, else its project's, else blue), its symbol, and whether a chip or a
// bar shows the start time and the accent bar.
namespace MacCalendarEntryStyle {

DynamicColor calendarEntryColor(const CalendarEntry &entry);
// "checkmark.square" for a task, "calendar" for an event.
QString entrySymbol(const CalendarEntry &entry);
// Only a timed event shows its start time on a chip that may show one.
bool chipShowsTime(const CalendarEntry &entry, bool showsTime);
// A bar shows its time and its accent bar only where the occurrence starts.
bool spanShowsTime(const MacCalendarSpan &span);
bool spanShowsAccent(const MacCalendarSpan &span);

} // namespace MacCalendarEntryStyle
