#pragma once

#include "platform/async/TimerSource.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Clock.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class DirectoryStore;
class TasksRealtimeService;

namespace zelvor::backend {
class BackendClient;
}

// What the team calendar works with: the backend client its event writes go through, who is
// signed in, the people directory, the realtime channel whose revoked access empties it, the
// user's calendar (read at each use), the clock and the timers of its directory throttle.
struct TeamCalendarServices {
    zelvor::backend::BackendClient *client = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    DirectoryStore *directory = nullptr;
    TasksRealtimeService *realtime = nullptr; // none: no revocation events
    std::function<CalendarContext()> calendar;
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<zelvor::async::TimerSource> timers;
};
