#pragma once

#include <stdexcept>

namespace zelvor::security {

// Sealing or opening a box failed: a key of the wrong size, a box too short to be one, or a
// box that does not authenticate under the key (tampered with, truncated or another key's).
class SealingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zelvor::security
