/*
 * Ties a callback id to a weak reference to the cancellation state, so resetting or dropping the
 * handle removes the callback without keeping the state alive.
 */
#include "platform/async/CancellationRegistration.h"

#include "platform/async/CancellationState.h"

#include <utility>

namespace zelvor::async {

CancellationRegistration::CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id)
    : m_state(std::move(state)), m_id(id)
{
}

CancellationRegistration::~CancellationRegistration()
{
    reset();
}

// The moved-from handle keeps id 0 and no state, so its own reset removes nothing.
CancellationRegistration::CancellationRegistration(CancellationRegistration &&other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0))
{
}

CancellationRegistration &CancellationRegistration::operator=(CancellationRegistration &&other) noexcept
{
    if (this != &other) {
        // The callback this handle already held is unregistered before it takes over the other's.
        reset();
        m_state = std::move(other.m_state);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void CancellationRegistration::reset()
{
    if (auto state = m_state.lock()) {
        state->remove(m_id);
    }
    m_state.reset();
    m_id = 0;
}

} // namespace zelvor::async
