#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/backend/HttpResponse.h"
#include "platform/foundation/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// One request to the web application's "api/..." endpoints with a session token the caller
// already holds: "Accept" and, with a body, "Content-Type" application/json, the bearer token,
// the transport's 60-second limit. Answers the raw body of a 2xx answer; any other answer
// throws WebAppResponseError (badServerResponse) with its status and the body unread, and a
// transport failure is thrown unchanged.
class WebAppRequest {
public:
    static QCoro::Task<QByteArray> send(zelvor::backend::BackendClient &client, QString accessToken, QByteArray method,
                                        QString path, std::optional<Json> body = std::nullopt,
                                        zelvor::async::CancellationToken token = {});

    // The same request, answering whatever HTTP answer came back (status and body), for callers
    // that read a failed answer's error text; only a transport failure is thrown.
    static QCoro::Task<zelvor::backend::HttpResponse> exchange(zelvor::backend::BackendClient &client,
                                                               QString accessToken, QByteArray method, QString path,
                                                               std::optional<Json> body = std::nullopt,
                                                               zelvor::async::CancellationToken token = {});

    // The body as JSON; an empty or malformed body throws WebAppResponseError (cannotParseResponse).
    static Json parse(const QByteArray &body);
};
