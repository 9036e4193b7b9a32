#pragma once

#include "platform/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QUrl>
#include <optional>

namespace zelvor::backend {

class AuthClient;
class BackendTransport;

// Requests to the web application's "api/..." endpoints: JSON in and out, authorised with
// the signed-in session's access token.
class WebAppClient {
public:
    WebAppClient(QUrl baseUrl, BackendTransport *transport, AuthClient *auth);

    const QUrl &baseUrl() const { return m_baseUrl; }

    // The base URL with the relative path appended as a path component: one "/" between
    // them whether or not the base ends in one. No query is added.
    static QUrl endpointUrl(const QUrl &baseUrl, const QString &relativePath);

    // Sends the request and returns the answer's JSON (null for an empty answer). Throws
    // BackendError (SessionMissing) when nobody is signed in, or the endpoint's error.
    QCoro::Task<nlohmann::ordered_json> send(QByteArray method, QString relativePath,
                                             std::optional<nlohmann::ordered_json> body = std::nullopt,
                                             async::CancellationToken token = {});

private:
    QUrl m_baseUrl;
    BackendTransport *m_transport;
    AuthClient *m_auth;
};

} // namespace zelvor::backend
