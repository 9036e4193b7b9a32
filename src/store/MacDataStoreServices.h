#pragma once

#include "models/Profile.h"
#include "platform/foundation/CalendarContext.h"

#include <QtCore/QUuid>

#include <functional>
#include <optional>

// What the workspace store asks of the rest of the program: who is signed in, whom the people
// directory knows, the calendar and clock, and how far the day clock shifts "now". Injected, so
// tests fix the user, the time and the zone.
struct MacDataStoreServices {
    // The signed-in user, absent while nobody is signed in.
    std::function<std::optional<QUuid>()> currentUserId = [] { return std::optional<QUuid>(); };
    // A person's profile as the people directory holds it.
    std::function<std::optional<Profile>(const QUuid &)> profileById = [](const QUuid &) {
        return std::optional<Profile>();
    };
    // Seconds the day clock adds to now when it decides which week a task was completed in
    // (the application passes the shared day clock's offset).
    std::function<double()> dayClockOffset = [] { return 0.0; };
    CalendarContext calendar = CalendarContext::system();
};
