#pragma once

#include "platform/async/SingleShotTimer.h"

#include <chrono>
#include <memory>

class QObject;

namespace zelvor::async {

// Monotonic time and timers for debounce, throttle and sleeps. Its time is not the wall clock:
// it only measures intervals, and it never jumps with the system clock.
class TimerSource {
public:
    virtual ~TimerSource() = default;

    // Time passed since the source was made.
    virtual std::chrono::milliseconds elapsed() const = 0;
    virtual std::unique_ptr<SingleShotTimer> createTimer(QObject *parent = nullptr) = 0;
};

} // namespace zelvor::async
