/*
 * Picks the occurrence a notification points at. resolve walks the occurrences in order and
 * returns the first one that startsMatch accepts, with the flag true. With no requested start, an
 * empty list or no match, it returns the event's own interval with the flag false.
 */
#include "models/CalendarNotificationOccurrenceResolution.h"

#include "platform/foundation/CalendarContext.h"

#include <cstdlib>

namespace {

bool startsMatch(Timestamp occurrenceStart, Timestamp requestedStart, bool allDay, const CalendarContext &calendar)
{
    // All-day events match on the calendar day alone, so the time of day in either start plays no
    // part.
    if (allDay)
        return calendar.day(occurrenceStart) == calendar.day(requestedStart);
    // llabs takes away the sign, so either start may come first. Compared with 10:00:00, the start
    // 10:00:00.999 is 999000 µs away and matches, while 10:00:01 is 1000000 µs away and does not.
    return std::llabs(occurrenceStart.microsTo(requestedStart)) < Timestamp::microsPerSecond;
}

} // namespace

CalendarNotificationOccurrenceResolution CalendarNotificationOccurrenceResolution::resolve(
    const CalendarNotificationInterval &ownInterval, const QList<CalendarNotificationInterval> &occurrences,
    std::optional<Timestamp> requestedStart, bool allDay, const CalendarContext &calendar)
{
    // Without a requested start the loop is skipped.
    if (requestedStart) {
        for (const CalendarNotificationInterval &occurrence : occurrences) {
            if (startsMatch(occurrence.start, *requestedStart, allDay, calendar))
                return {occurrence, true};
        }
    }
    return {ownInterval, false};
}
