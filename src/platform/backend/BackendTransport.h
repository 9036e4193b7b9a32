#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/backend/HttpRequestDescription.h"
#include "platform/backend/HttpResponse.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zelvor::backend {

// Sends the backend client's HTTP requests: adds the publishable key to every request and the
// caller's bearer token, awaits the whole answer, and turns transport failures into
// BackendError. Error statuses come back as responses; callers decode them.
class BackendTransport {
public:
    enum class Authorization {
        Session,   // the signed-in session's access token, or the publishable key when signed out
        PublicKey, // always the publishable key (the auth endpoints that create sessions)
        AsGiven,   // the request carries its own Authorization header
    };
    using AccessTokenProvider = std::function<QCoro::Task<std::optional<QString>>()>;

    BackendTransport(QNetworkAccessManager *network, QByteArray publishableKey);
    ~BackendTransport();

    void setAccessTokenProvider(AccessTokenProvider provider) { m_accessToken = std::move(provider); }
    void setTransferTimeoutMs(int ms) { m_transferTimeoutMs = ms; }
    const QByteArray &publishableKey() const { return m_publishableKey; }
    QNetworkAccessManager *network() const { return m_network; }

    QCoro::Task<HttpResponse> send(HttpRequestDescription spec, Authorization authorization = Authorization::Session,
                                   async::CancellationToken token = {});

    // Like send, but an error status throws the backend's error.
    QCoro::Task<HttpResponse> sendExpectingSuccess(HttpRequestDescription spec,
                                                   Authorization authorization = Authorization::Session,
                                                   async::CancellationToken token = {});

    // Ends every request in flight (their callers get a transport error) and refuses new ones;
    // used when the client goes away so that no coroutine waits for a reply that never comes.
    void close();
    // The same for a process that quits: the requests end, and new ones are refused, with a
    // cancellation, which callers treat as nobody waiting for the answer any more.
    void shutDown();
    // Requests sent and not yet ended, those a close or shutdown is still waking included.
    int requestsInFlight() const { return *m_running; }

private:
    [[noreturn]] void throwClosed() const;

    QNetworkAccessManager *m_network;
    QList<QPointer<QNetworkReply>> m_inFlight;
    bool m_closed = false;
    bool m_shutDown = false;
    // Shared with each request, which may end after the transport is gone.
    std::shared_ptr<int> m_running = std::make_shared<int>(0);
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QByteArray m_publishableKey;
    AccessTokenProvider m_accessToken;
    int m_transferTimeoutMs = 60'000;
};

} // namespace zelvor::backend
