#pragma once

#include "platform/async/Background.h"
#include "platform/async/CancellationToken.h"
#include "platform/backend/ErrorResponse.h"
#include "platform/backend/HttpResponse.h"
#include "platform/backend/RestResponse.h"
#include "platform/backend/TableQuery.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QUrl>

namespace zelvor::backend {

class BackendTransport;

// The REST interface at "<project>/rest/v1": table queries and remote procedure calls.
class RestClient {
public:
    RestClient(QUrl restBaseUrl, BackendTransport *transport);

    const QUrl &baseUrl() const { return m_baseUrl; }

    TableQuery from(const QString &table) { return TableQuery(table, this); }

    // Calls a procedure with a JSON object of named parameters. The answer is whatever the
    // procedure returns: a JSON object, an array, a scalar, or null for void procedures.
    QCoro::Task<RestResponse> rpc(const QString &function,
                                  nlohmann::ordered_json parameters = nlohmann::ordered_json::object(),
                                  CountMethod count = CountMethod::None, async::CancellationToken token = {});
    HttpRequestDescription rpcRequest(const QString &function, const nlohmann::ordered_json &parameters,
                                      CountMethod count) const;

    QCoro::Task<RestResponse> execute(const TableQuery &query, async::CancellationToken token = {});

    // Runs a query answered with an array of rows and decodes each row with `decode`, failing as
    // execute followed by RestResponse::rows would. A large answer is parsed, decoded and freed
    // on pool threads, its rows a slice on each, so none of that work holds the calling thread;
    // `decode` must be safe to call from several threads at once.
    template <class Decode>
    auto executeRows(const TableQuery &query, Decode decode, async::CancellationToken token = {})
        -> QCoro::Task<std::vector<std::decay_t<std::invoke_result_t<const Decode &, const JsonView &>>>>
    {
        HttpResponse response = co_await receive(query.toRequest(m_baseUrl), std::move(token));
        if (!isLarge(response.body))
            co_return decodeRows(response.body, response.status, decode);
        // The text moves along, so its megabytes are freed on the pool thread. Named rather
        // than a temporary in the co_await expression: g++ 12 destroys such temporaries twice.
        auto work = [body = std::move(response.body), status = response.status, decode = std::move(decode)]() mutable {
            return decodeLargeRows(std::move(body), status, decode);
        };
        co_return co_await async::runInBackground(std::move(work));
    }

private:
    template <class Decode>
    static auto decodeRows(const QByteArray &body, int status, const Decode &decode)
    {
        RestResponse response;
        response.status = status;
        response.body = parseJsonDocument(body, status);
        return response.rows(decode);
    }

    // Parsed and decoded a piece of the text on each of several pool threads. A text that does
    // not cut into pieces (see decodeArrayTextInParallel) is parsed in one pass, then decoded a
    // slice of the rows on each thread.
    template <class Decode>
    static auto decodeLargeRows(QByteArray body, int status, const Decode &decode)
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        const auto size = static_cast<size_t>(body.size());
        const auto readableAfter = static_cast<size_t>(body.capacity() - body.size());
        if (auto rows =
                decodeArrayTextInParallel(body.data(), size, readableAfter, decode, arrayTextPieces(size, pool), pool))
            return std::move(*rows);
        RestResponse response;
        response.status = status;
        response.body = parseJsonDocument(body, status);
        // The parsed document holds copies of every text it needs.
        body = QByteArray();
        return response.rowsInParallel(decode, rowDecodeSlices(response.body.size(), pool));
    }

    QCoro::Task<HttpResponse> receive(HttpRequestDescription spec, async::CancellationToken token);
    QCoro::Task<RestResponse> send(HttpRequestDescription spec, async::CancellationToken token);
    // Answers this large (thousands of rows) are parsed off the calling thread.
    static bool isLarge(const QByteArray &body) { return body.size() >= 256 * 1024; }

    QUrl m_baseUrl;
    BackendTransport *m_transport;
};

} // namespace zelvor::backend
