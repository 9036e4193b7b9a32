#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/CalendarEntry.h"
#include "viewmodels/calendar/MacCalendarOccurrence.h"

#include <QtCore/QList>

// Turns the calendar's entries into what the shown period holds: a task once on its day, a
// one-off event once at its own dates, and a repeating event once per repetition inside the
// period, at its own local time of day and with its own length.
namespace MacCalendarExpansion {

// Skip steps to reach the period and repetitions inside it, together, for one repeating entry.
inline constexpr int stepBudget = 1000;

// Occurrences per entry in entry order, each id once: the team calendar hands one copy of a
// repeating event per repetition, and every copy repeats again from its own start, so the same
// repetition would otherwise come once per copy. The first one of an id wins. Events whose
// dates do not read are left out (the view model logs them).
QList<MacCalendarOccurrence> expandOccurrences(const QList<CalendarEntry> &entries, Timestamp rangeStart,
                                               Timestamp rangeEnd, const CalendarContext &calendar);

// One debug line per all-day event: how its wire dates map to a local day.
void logAllDayRows(const QList<CalendarEntry> &entries, const CalendarContext &calendar);

} // namespace MacCalendarExpansion
