#pragma once

#include "platform/async/TimerSource.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Clock.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class DirectoryStore;

namespace zelvor::backend {
class BackendClient;
}

// What the team calendar works with: the backend client its event writes go through, who is
// signed in, the people directory, the user's calendar (read at each use), the clock and the
// timers of its directory throttle. Lost access reaches it through the store's snapshot.
struct TeamCalendarServices {
    zelvor::backend::BackendClient *client = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    DirectoryStore *directory = nullptr;
    std::function<CalendarContext()> calendar;
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<zelvor::async::TimerSource> timers;
};
