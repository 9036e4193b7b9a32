#pragma once

#include "models/CalendarNotificationInterval.h"

#include <QtCore/QList>

#include <optional>

class CalendarContext;

// Which occurrence the calendar shows for a notification about an event. `usedRequestedOccurrence`
// is true when the notification named an occurrence start and one of the event's occurrences
// matched it; otherwise `interval` is the event's own start and end. In memory only.
struct CalendarNotificationOccurrenceResolution {
    CalendarNotificationInterval interval;
    bool usedRequestedOccurrence = false;

    // Takes the first of `occurrences` (in the calendar's order) whose start matches
    // `requestedStart`: on the same calendar day for an all-day event, less than one second
    // away for any other. No requested start, or no match, gives the event's own interval.
    static CalendarNotificationOccurrenceResolution resolve(const CalendarNotificationInterval &ownInterval,
                                                            const QList<CalendarNotificationInterval> &occurrences,
                                                            std::optional<Timestamp> requestedStart, bool allDay,
                                                            const CalendarContext &calendar);

    friend bool operator==(const CalendarNotificationOccurrenceResolution &,
                           const CalendarNotificationOccurrenceResolution &) = default;
};
