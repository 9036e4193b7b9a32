/*
 * Keeps numbered callbacks under a mutex and runs each one once on cancel; ids start at 1, so 0
 * can mean that nothing is registered.
 */
#include "platform/async/CancellationState.h"

namespace zelvor::async {

std::uint64_t CancellationState::add(Callback callback)
{
    {
        std::lock_guard lock(m_mutex);
        // Tested under the same lock that cancel takes, so a cancel cannot fall between the test
        // and the insert and leave a callback that never runs.
        if (!isCancelled()) {
            const auto id = m_nextId++;
            m_callbacks.emplace(id, std::move(callback));
            return id;
        }
    }
    // The state is already cancelled, so the callback runs here, outside the lock, on the caller's
    // thread.
    callback();
    return 0;
}

void CancellationState::remove(std::uint64_t id)
{
    if (id == 0) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_callbacks.erase(id);
}

void CancellationState::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled.exchange(true, std::memory_order_acq_rel)) {
            return;
        }
    }
    // Taken one at a time: a callback may resume a coroutine that unregisters later callbacks.
    for (;;) {
        Callback next;
        {
            std::lock_guard lock(m_mutex);
            if (m_callbacks.empty()) {
                return;
            }
            auto first = m_callbacks.begin();
            next = std::move(first->second);
            m_callbacks.erase(first);
        }
        next();
    }
}

} // namespace zelvor::async
