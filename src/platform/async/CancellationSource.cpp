/*
 * Creates and owns the shared state behind its tokens, optionally chained to a parent token so
 * that the parent's cancellation reaches this source.
 */
#include "platform/async/CancellationSource.h"

#include "platform/async/CancellationState.h"

namespace zelvor::async {

CancellationSource::CancellationSource() : m_state(std::make_shared<CancellationState>())
{
}

CancellationSource::CancellationSource(const CancellationToken &parent) : CancellationSource()
{
    // Captured weakly so the parent's callback never keeps this child's state alive, and does
    // nothing once the child is gone.
    std::weak_ptr<CancellationState> child = m_state;
    m_parentLink = parent.onCancelled([child] {
        if (auto state = child.lock()) {
            state->cancel();
        }
    });
}

CancellationToken CancellationSource::token() const
{
    return CancellationToken(m_state);
}

bool CancellationSource::isCancelled() const noexcept
{
    return m_state && m_state->isCancelled();
}

void CancellationSource::cancel()
{
    // Callbacks resume coroutines at once, and one of them may destroy this source.
    if (const auto state = m_state) {
        state->cancel();
    }
}

} // namespace zelvor::async
