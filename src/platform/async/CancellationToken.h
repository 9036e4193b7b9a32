#pragma once

#include "platform/async/CancellationRegistration.h"

#include <functional>
#include <memory>

class QNetworkReply;

namespace zelvor::async {

class CancellationState;

// The read side of a CancellationSource, passed down by value into asynchronous work. Work checks
// it after each await (throwIfCancelled) and registers what must stop at once, such as a network
// reply in flight. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool isCancelled() const noexcept;
    // False for the default token: nothing can ever cancel it.
    bool canBeCancelled() const noexcept { return m_state != nullptr; }

    // Throws CancelledError when cancelled.
    void throwIfCancelled() const;

    // Runs callback once on cancellation (at once when already cancelled) while the
    // returned registration lives.
    [[nodiscard]] CancellationRegistration onCancelled(std::function<void()> callback) const;

    // Aborts the reply on cancellation (at once when already cancelled) while the returned
    // registration lives. A reply deleted meanwhile is skipped.
    [[nodiscard]] CancellationRegistration abortOnCancel(QNetworkReply *reply) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : m_state(std::move(state)) { }

    std::shared_ptr<CancellationState> m_state;
};

} // namespace zelvor::async
