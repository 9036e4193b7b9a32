/*
 * Buffers the auth client's state changes for one reader that awaits them one at a time. The
 * constructor seeds the queue with the current session when the client has already reported its
 * initial one; after that every authStateChanged is appended, and next() pops the front or parks
 * on a one-shot event that enqueue() sets.
 */
#include "platform/backend/AuthStateStream.h"

#include "platform/async/CancelledError.h"
#include "platform/backend/AuthClient.h"

namespace zelvor::backend {

AuthStateStream::AuthStateStream(AuthClient *auth, QObject *parent) : QObject(parent), m_auth(auth)
{
    if (auth->isInitialized())
        m_queue.push_back({AuthChangeEvent::InitialSession, auth->currentSession()});
    connect(auth, &AuthClient::authStateChanged, this,
            [this](AuthChangeEvent event, const std::optional<AuthSession> &session) {
                enqueue({event, session});
            });
    // When the client is destroyed this wakes a waiting reader, so next() can notice the client is
    // gone.
    connect(auth, &QObject::destroyed, this, [this] { enqueue({}); });
}

void AuthStateStream::enqueue(AuthStateChange change)
{
    if (m_auth)
        m_queue.push_back(std::move(change));
    // The event is taken out before it is set, so each wait is woken once and a change arriving
    // with no waiter just queues.
    if (const auto wake = std::exchange(m_wake, nullptr)) {
        // The reader resumes from the event loop, after the auth client has finished emitting.
        QMetaObject::invokeMethod(
            this, [wake] { wake->set(); }, Qt::QueuedConnection);
    }
}

QCoro::Task<AuthStateChange> AuthStateStream::next(async::CancellationToken token)
{
    QPointer<AuthStateStream> self(this);
    // Loops because a wake can arrive with the queue still empty, as when the client is destroyed;
    // changes already queued are still handed out after the client is gone.
    while (self && m_queue.empty()) {
        if (!m_auth)
            throw async::CancelledError();
        auto wake = std::make_shared<async::AsyncEvent>();
        m_wake = wake;
        co_await wake->wait(token);
    }
    if (!self)
        throw async::CancelledError();
    AuthStateChange change = std::move(m_queue.front());
    m_queue.pop_front();
    co_return change;
}

} // namespace zelvor::backend

#include "moc_AuthStateStream.cpp"
