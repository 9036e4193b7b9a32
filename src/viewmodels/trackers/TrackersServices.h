#pragma once

#include "platform/foundation/CalendarContext.h"

#include <QtCore/QUuid>

#include <functional>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// What the trackers model is built with: the backend client its repositories use, the signed-in
// user and the user's calendar. The composition root fills it; tests pass their own.
struct TrackersServices {
    zelvor::backend::BackendClient *client = nullptr;
    std::function<std::optional<QUuid>()> currentUserId = [] { return std::optional<QUuid>(); };
    CalendarContext calendar = CalendarContext::system();
};
