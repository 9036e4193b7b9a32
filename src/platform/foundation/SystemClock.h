#pragma once

#include "platform/foundation/Clock.h"

#include <memory>

// The computer's real-time clock.
class SystemClock final : public Clock {
public:
    Timestamp now() const override;
};
