/*
 * Sends JSON requests to endpoints under the web application's base URL. send first awaits the
 * signed-in session and checks the cancellation token, because the wait may outlast a cancel. It
 * then builds an HttpRequestDescription with the bearer token, an Accept header and an optional
 * JSON body, and hands it to the transport. The response body and status go to parseJsonBody for
 * the returned JSON.
 */
#include "platform/backend/WebAppClient.h"

#include "platform/backend/AuthClient.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/ErrorResponse.h"

namespace zelvor::backend {

WebAppClient::WebAppClient(QUrl baseUrl, BackendTransport *transport, AuthClient *auth)
    : m_baseUrl(std::move(baseUrl)), m_transport(transport), m_auth(auth)
{
}

QUrl WebAppClient::endpointUrl(const QUrl &baseUrl, const QString &relativePath)
{
    // Read fully encoded so escapes already in the base path survive. The trailing slash gives
    // exactly one separator: "/app" and "/app/" both become "/app/api/tasks" for "api/tasks".
    QString path = baseUrl.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    QStringList segments;
    // SkipEmptyParts drops leading, trailing and doubled slashes. Each segment is percent-encoded,
    // so a "?", "#" or "%" in it stays path text.
    for (const auto &segment : relativePath.split(u'/', Qt::SkipEmptyParts))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    QUrl url = baseUrl;
    url.setPath(path + segments.join(u'/'), QUrl::StrictMode);
    // Any query or fragment on the base URL is cleared.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QCoro::Task<nlohmann::ordered_json> WebAppClient::send(QByteArray method, QString relativePath,
                                                       std::optional<nlohmann::ordered_json> body,
                                                       async::CancellationToken token)
{
    const AuthSession session = co_await m_auth->session();
    token.throwIfCancelled();
    HttpRequestDescription spec;
    spec.method = method;
    spec.url = endpointUrl(m_baseUrl, relativePath);
    spec.setHeader("Authorization", "Bearer " + session.accessToken.toUtf8());
    spec.setHeader("Accept", "application/json");
    if (body) {
        spec.setHeader("Content-Type", "application/json");
        spec.body = QByteArray::fromStdString(body->dump());
    }
    const HttpResponse response = co_await m_transport->sendExpectingSuccess(
        std::move(spec), BackendTransport::Authorization::AsGiven, std::move(token));
    co_return parseJsonBody(response.body, response.status);
}

} // namespace zelvor::backend
