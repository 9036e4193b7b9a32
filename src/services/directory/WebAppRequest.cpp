/*
 * Shared request path for the web application services. exchange builds the request and answers
 * whatever HTTP reply comes back, send adds the 2xx check on top of it, and parse turns a body
 * into JSON, reporting malformed input as WebAppResponseError.
 */
#include "services/directory/WebAppRequest.h"

#include "platform/backend/BackendClient.h"
#include "services/directory/WebAppResponseError.h"

using zelvor::backend::BackendTransport;
using zelvor::backend::HttpRequestDescription;
using zelvor::backend::HttpResponse;
using zelvor::backend::WebAppClient;

QCoro::Task<HttpResponse> WebAppRequest::exchange(zelvor::backend::BackendClient &client, QString accessToken,
                                                  QByteArray method, QString path, std::optional<Json> body,
                                                  zelvor::async::CancellationToken token)
{
    HttpRequestDescription spec;
    spec.method = method;
    // The path is joined to the endpoints' web application base URL rather than to the backend's
    // own.
    spec.url = WebAppClient::endpointUrl(client.endpoints().webAppBaseUrl, path);
    spec.setHeader("Accept", "application/json");
    // The bearer header is built here from the caller's token, and the transport is told to take
    // the authorization as given.
    spec.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
    // Without a body, neither Content-Type nor a body is set.
    if (body) {
        spec.setHeader("Content-Type", "application/json");
        spec.body = QByteArray::fromStdString(body->dump());
    }
    co_return co_await client.transport().send(std::move(spec), BackendTransport::Authorization::AsGiven,
                                               std::move(token));
}

QCoro::Task<QByteArray> WebAppRequest::send(zelvor::backend::BackendClient &client, QString accessToken,
                                            QByteArray method, QString path, std::optional<Json> body,
                                            zelvor::async::CancellationToken token)
{
    const HttpResponse response = co_await exchange(client, std::move(accessToken), std::move(method), std::move(path),
                                                    std::move(body), std::move(token));
    // Any non-2xx status throws with that status, and the answer's body is dropped.
    if (!response.isSuccess())
        throw WebAppResponseError::badServerResponse(response.status);
    QByteArray answer = response.body;
    co_return answer;
}

Json WebAppRequest::parse(const QByteArray &body)
{
    // With exceptions off, empty or malformed input yields a discarded value instead of a parser
    // exception, so one error type covers both cases.
    Json json = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded())
        throw WebAppResponseError::cannotParseResponse();
    return json;
}
