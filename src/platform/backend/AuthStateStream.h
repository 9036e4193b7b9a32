#pragma once

#include "platform/async/AsyncEvent.h"
#include "platform/async/CancellationToken.h"
#include "platform/backend/AuthStateChange.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

namespace zelvor::backend {

class AuthClient;

// The auth client's state changes as a stream for one listener. It begins with the initial
// session however late the stream is created (a client that has already restored its session
// gives it at once), then yields every later change in order; nothing is lost between reads.
class AuthStateStream : public QObject {
    Q_OBJECT
public:
    explicit AuthStateStream(AuthClient *auth, QObject *parent = nullptr);

    // The next change, waiting for it when none is queued. Throws async::CancelledError when
    // the token is cancelled or the auth client goes away.
    QCoro::Task<AuthStateChange> next(async::CancellationToken token = {});

private:
    void enqueue(AuthStateChange change);

    QPointer<AuthClient> m_auth;
    std::deque<AuthStateChange> m_queue;
    std::shared_ptr<async::AsyncEvent> m_wake;
};

} // namespace zelvor::backend
