#pragma once

#include "platform/async/CancellationToken.h"

#include <coroutine>
#include <list>
#include <memory>

namespace zelvor::async {

// A one-shot event that coroutines on the same thread can await. Once set it stays set; every
// waiter is resumed, in the order it began to wait. The event may be destroyed by a waiter it
// resumes. A waiter whose token is cancelled stops
// waiting with CancelledError while the others keep waiting.
class AsyncEvent {
public:
    AsyncEvent() = default;
    AsyncEvent(const AsyncEvent &) = delete;
    AsyncEvent &operator=(const AsyncEvent &) = delete;
    ~AsyncEvent();

    bool isSet() const noexcept { return m_set; }
    void set();

    class Awaiter;
    Awaiter wait(CancellationToken token = {});

private:
    bool m_set = false;
    std::list<Awaiter *> m_waiters;
};

class AsyncEvent::Awaiter {
public:
    Awaiter(AsyncEvent &event, CancellationToken token) : m_event(&event), m_token(std::move(token)) { }
    Awaiter(Awaiter &&) = default;

    bool await_ready() const noexcept { return m_event->isSet() || m_token.isCancelled(); }
    bool await_suspend(std::coroutine_handle<> waiting);
    // Throws CancelledError when the wait ended by cancellation rather than by the event.
    void await_resume() const;

private:
    friend class AsyncEvent;

    AsyncEvent *m_event;
    CancellationToken m_token;
    std::coroutine_handle<> m_waiting;
    CancellationRegistration m_cancelRegistration;
    std::list<Awaiter *>::iterator m_position;
    bool m_cancelled = false;
};

} // namespace zelvor::async
