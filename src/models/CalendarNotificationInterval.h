#pragma once

#include "platform/foundation/Timestamp.h"

#include <optional>

// The occurrence of a calendar event that a notification is about: its start, and its end
// unless the event has none. In memory only.
struct CalendarNotificationInterval {
    Timestamp start;
    std::optional<Timestamp> end;

    friend bool operator==(const CalendarNotificationInterval &, const CalendarNotificationInterval &) = default;
};
