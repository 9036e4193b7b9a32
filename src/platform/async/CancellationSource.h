#pragma once

#include "platform/async/CancellationRegistration.h"
#include "platform/async/CancellationToken.h"

#include <memory>

namespace zelvor::async {

// The owner's side of cancellation: hands out tokens and cancels them all at once.
// Destroying a source does not cancel its tokens; owners cancel explicitly.
class CancellationSource {
public:
    CancellationSource();
    // A source that is also cancelled when parent is cancelled.
    explicit CancellationSource(const CancellationToken &parent);

    CancellationSource(CancellationSource &&) noexcept = default;
    CancellationSource &operator=(CancellationSource &&) noexcept = default;
    CancellationSource(const CancellationSource &) = delete;
    CancellationSource &operator=(const CancellationSource &) = delete;

    CancellationToken token() const;
    bool isCancelled() const noexcept;
    // Runs every registered callback once; later calls do nothing.
    void cancel();

private:
    std::shared_ptr<CancellationState> m_state;
    CancellationRegistration m_parentLink;
};

} // namespace zelvor::async
