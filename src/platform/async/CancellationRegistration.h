#pragma once

#include <cstdint>
#include <memory>

namespace zelvor::async {

class CancellationState;

// Keeps a cancellation callback registered for as long as it lives (move-only).
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id);
    ~CancellationRegistration();

    CancellationRegistration(CancellationRegistration &&other) noexcept;
    CancellationRegistration &operator=(CancellationRegistration &&other) noexcept;
    CancellationRegistration(const CancellationRegistration &) = delete;
    CancellationRegistration &operator=(const CancellationRegistration &) = delete;

    // Unregisters now; a callback that has not run yet never runs.
    void reset();

private:
    std::weak_ptr<CancellationState> m_state;
    std::uint64_t m_id = 0;
};

} // namespace zelvor::async
