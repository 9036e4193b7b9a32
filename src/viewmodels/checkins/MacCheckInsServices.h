#pragma once

#include "platform/async/TimerSource.h"

#include <memory>

class DirectoryStore;
class MacDayClock;

namespace zelvor::backend {
class BackendClient;
}

// What the check-ins model works with: the backend client its repository talks through, the
// people directory, the day clock it follows and the timers of its directory throttle (the
// system's when absent). The composition root fills one; tests pass their own.
struct MacCheckInsServices {
    zelvor::backend::BackendClient *client = nullptr;
    DirectoryStore *directory = nullptr;
    MacDayClock *clock = nullptr;
    std::shared_ptr<zelvor::async::TimerSource> timers;
};
