/*
 * Builds procedure calls and table queries into HTTP request descriptions, sends them through the
 * transport with session authorization, and turns each successful answer into a RestResponse. Both
 * rpc and execute end in send. send awaits receive, which only returns once the transport reports
 * success, then parses the body on the calling thread or on a pool thread depending on its size,
 * and lastly reads the row total from the Content-Range header.
 */
#include "platform/backend/RestClient.h"

#include "platform/async/Background.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/ErrorResponse.h"

namespace zelvor::backend {

RestClient::RestClient(QUrl restBaseUrl, BackendTransport *transport)
    : m_baseUrl(std::move(restBaseUrl)), m_transport(transport)
{
}

HttpRequestDescription RestClient::rpcRequest(const QString &function, const nlohmann::ordered_json &parameters,
                                              CountMethod count) const
{
    // The procedure name is percent-encoded as a single segment after the fully encoded base path,
    // so a "/" or "?" in it stays part of the name. For example, base path "/rest/v1" and function
    // "a b" give "/rest/v1/rpc/a%20b".
    HttpRequestDescription spec;
    spec.method = "POST";
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path(QUrl::FullyEncoded) + QStringLiteral("/rpc/")
                    + QString::fromLatin1(QUrl::toPercentEncoding(function)),
                QUrl::StrictMode);
    spec.url = url;
    spec.setHeader("Content-Type", "application/json");
    spec.setHeader("Accept", "application/json");
    // With CountMethod::None no Prefer header is sent, so no total is asked for.
    if (count != CountMethod::None) {
        const char *method = count == CountMethod::Exact ? "count=exact"
            : count == CountMethod::Planned              ? "count=planned"
                                                         : "count=estimated";
        spec.setHeader("Prefer", method);
    }
    // A null parameters value is sent as the empty object "{}" rather than the text "null".
    spec.body = QByteArray::fromStdString(parameters.is_null() ? std::string("{}") : parameters.dump());
    return spec;
}

QCoro::Task<RestResponse> RestClient::rpc(const QString &function, nlohmann::ordered_json parameters, CountMethod count,
                                          async::CancellationToken token)
{
    co_return co_await send(rpcRequest(function, parameters, count), std::move(token));
}

QCoro::Task<RestResponse> RestClient::execute(const TableQuery &query, async::CancellationToken token)
{
    co_return co_await send(query.toRequest(m_baseUrl), std::move(token));
}

QCoro::Task<HttpResponse> RestClient::receive(HttpRequestDescription spec, async::CancellationToken token)
{
    co_return co_await m_transport->sendExpectingSuccess(std::move(spec), BackendTransport::Authorization::Session,
                                                         std::move(token));
}

QCoro::Task<RestResponse> RestClient::send(HttpRequestDescription spec, async::CancellationToken token)
{
    // A failed request throws inside receive, so nothing below runs for it.
    const HttpResponse response = co_await receive(std::move(spec), std::move(token));
    RestResponse result;
    result.status = response.status;
    // Large answers (thousands of rows) are parsed on a pool thread so the GUI stays responsive.
    if (isLarge(response.body)) {
        // Copies are captured so the pool thread works only on values owned by the lambda while
        // this coroutine is suspended.
        const QByteArray body = response.body;
        const int status = response.status;
        // Named rather than a temporary in the co_await expression: g++ 12 destroys such
        // temporaries twice.
        auto parse = [body, status] { return parseJsonDocument(body, status); };
        result.body = co_await async::runInBackground(std::move(parse));
    } else {
        result.body = parseJsonDocument(response.body, response.status);
    }
    // The total is read whether or not one was asked for; a header without a "/" yields no count.
    result.count = RestResponse::parseContentRangeTotal(response.header("Content-Range"));
    co_return result;
}

} // namespace zelvor::backend
