#pragma once

#include "platform/foundation/Clock.h"

#include <atomic>

// A clock that shows the time it is set to; for tests and for replaying a fixed moment.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Timestamp start) : micros_(start.micros()) { }

    Timestamp now() const override { return Timestamp::fromMicros(micros_.load()); }
    void set(Timestamp time) { micros_.store(time.micros()); }
    void advanceSeconds(qint64 seconds) { micros_.fetch_add(seconds * Timestamp::microsPerSecond); }

private:
    std::atomic<qint64> micros_;
};
