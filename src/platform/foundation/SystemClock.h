#pragma once

#include "platform/foundation/Clock.h"

#include <memory>

// The computer's real-time clock.
class SystemClock final : public Clock {
public:
    Timestamp now() const override;

    // The one instance the application shares.
    static std::shared_ptr<const Clock> shared();
};
