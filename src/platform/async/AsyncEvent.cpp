#include "platform/async/AsyncEvent.h"

#include "platform/async/CancelledError.h"

#include <QtGlobal>

namespace zelvor::async {

AsyncEvent::~AsyncEvent()
{
    // Waiters left behind would never resume; owners set the event before letting it go.
    Q_ASSERT(m_waiters.empty());
}

void AsyncEvent::set()
{
    if (m_set) {
        return;
    }
    m_set = true;
    // A resumed waiter may destroy this event (it often lives in the waiter's own frame), so
    // the waiters are taken out first and cut off from cancellation before any resumes.
    auto waiters = std::move(m_waiters);
    m_waiters.clear();
    for (Awaiter *waiter : waiters) {
        waiter->m_cancelRegistration.reset();
    }
    for (Awaiter *waiter : waiters) {
        waiter->m_waiting.resume();
    }
}

AsyncEvent::Awaiter AsyncEvent::wait(CancellationToken token)
{
    return Awaiter(*this, std::move(token));
}

bool AsyncEvent::Awaiter::await_suspend(std::coroutine_handle<> waiting)
{
    if (m_token.isCancelled()) {
        return false;
    }
    m_waiting = waiting;
    m_position = m_event->m_waiters.insert(m_event->m_waiters.end(), this);
    m_cancelRegistration = m_token.onCancelled([this] {
        m_cancelled = true;
        m_event->m_waiters.erase(m_position);
        m_waiting.resume();
    });
    return true;
}

void AsyncEvent::Awaiter::await_resume() const
{
    if (m_cancelled || (!m_event->isSet() && m_token.isCancelled())) {
        throw CancelledError();
    }
}

} // namespace zelvor::async
