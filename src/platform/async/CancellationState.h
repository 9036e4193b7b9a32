#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace zelvor::async {

// Shared state behind a CancellationSource and its tokens. Callbacks run once, on the thread that
// cancels, one at a time and outside the lock, so a callback may register or unregister others.
class CancellationState {
public:
    using Callback = std::function<void()>;

    bool isCancelled() const noexcept { return m_cancelled.load(std::memory_order_acquire); }

    // Returns 0 when the state was already cancelled; the callback has then run already.
    std::uint64_t add(Callback callback);
    void remove(std::uint64_t id);
    void cancel();

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, Callback> m_callbacks;
};

} // namespace zelvor::async
