#pragma once

#include "platform/foundation/Timestamp.h"

// The source of the current time. Everything that asks "what time is it" goes through one,
// so tests can fix the clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
};
