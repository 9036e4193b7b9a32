#pragma once

#include "platform/async/CancellationToken.h"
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
                                  CountMethod count = CountMethod::None,
                                  async::CancellationToken token = {});
    HttpRequestSpec rpcRequest(const QString &function, const nlohmann::ordered_json &parameters,
                               CountMethod count) const;

    QCoro::Task<RestResponse> execute(const TableQuery &query, async::CancellationToken token = {});

private:
    QCoro::Task<RestResponse> send(HttpRequestSpec spec, async::CancellationToken token);

    QUrl m_baseUrl;
    BackendTransport *m_transport;
};

} // namespace zelvor::backend
