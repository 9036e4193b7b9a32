#include "platform/backend/BackendTransport.h"

#include "platform/async/AwaitReply.h"
#include "platform/async/CancelledError.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/ErrorResponse.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace zelvor::backend {

namespace {

// Deletes the reply when the request is over, unless its manager already did.
struct ReplyCleanup {
    QPointer<QNetworkReply> reply;
    ~ReplyCleanup()
    {
        if (reply)
            reply->deleteLater();
    }
};

// Room left after an answer's last byte: the JSON parser reads a little past the end of its text
// and can then parse the answer where it lies instead of copying it.
constexpr qsizetype readPadding = 64;
// An announced length beyond this is not trusted for one allocation up front.
constexpr qint64 largestReservedAnswer = 64 << 20;

// Moves what has arrived of the answer into its one buffer, sized at the first bytes from the
// length the server announced.
void gatherArrived(QNetworkReply &reply, QByteArray &body)
{
    if (body.isEmpty()) {
        bool announced = false;
        const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && length > 0 && length <= largestReservedAnswer)
            body.reserve(length + readPadding);
    }
    body.append(reply.readAll());
}

// Counts a request from its start to its end, however it ends.
struct RunningRequest {
    explicit RunningRequest(std::shared_ptr<int> running) : count(std::move(running)) { ++*count; }
    ~RunningRequest() { --*count; }
    RunningRequest(const RunningRequest &) = delete;
    RunningRequest &operator=(const RunningRequest &) = delete;
    std::shared_ptr<int> count;
};

bool isTransportError(QNetworkReply::NetworkError error)
{
    // 1-199: connection and proxy failures; everything from 200 on is about the HTTP answer.
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

BackendTransport::BackendTransport(QNetworkAccessManager *network, QByteArray publishableKey)
    : m_network(network), m_publishableKey(std::move(publishableKey))
{
}

BackendTransport::~BackendTransport()
{
    *m_alive = false;
}

QCoro::Task<HttpResponse> BackendTransport::send(HttpRequestDescription spec, Authorization authorization,
                                                 async::CancellationToken token)
{
    if (m_closed)
        throwClosed();
    const RunningRequest running(m_running);
    QNetworkRequest request(spec.url);
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setRawHeader("apikey", m_publishableKey);
    if (authorization != Authorization::AsGiven) {
        QByteArray bearer = m_publishableKey;
        if (authorization == Authorization::Session && m_accessToken) {
            const std::shared_ptr<bool> alive = m_alive;
            const auto accessToken = co_await m_accessToken();
            if (!*alive)
                throw BackendError(BackendError::Kind::Transport, QStringLiteral("The backend client was closed."));
            if (m_closed)
                throwClosed();
            if (accessToken)
                bearer = accessToken->toUtf8();
            token.throwIfCancelled();
        }
        request.setRawHeader("Authorization", "Bearer " + bearer);
    }
    for (const auto &[name, value] : spec.headers)
        request.setRawHeader(name, value);

    const std::shared_ptr<bool> alive = m_alive;
    QNetworkReply *sent = m_network->sendCustomRequest(request, spec.method, spec.body);
    const ReplyCleanup cleanup{sent};
    m_inFlight.removeIf([](const QPointer<QNetworkReply> &entry) { return entry.isNull(); });
    m_inFlight.append(sent);
    // Gathered while the answer arrives, so a large one is not copied out after its last byte.
    auto body = std::make_shared<QByteArray>();
    QObject::connect(sent, &QNetworkReply::readyRead, sent, [sent, body] { gatherArrived(*sent, *body); });
    co_await async::awaitReply(sent, token);
    // The transport may have gone away while the request ran.
    if (!*alive)
        throw BackendError(BackendError::Kind::Transport, QStringLiteral("The backend client was closed."));
    if (m_closed)
        throwClosed();
    QNetworkReply *reply = sent;

    const auto error = reply->error();
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::OperationCanceledError) {
        throw BackendError(BackendError::Kind::Timeout,
                           QStringLiteral("The backend did not answer %1 %2 in time.")
                               .arg(QString::fromLatin1(spec.method), spec.url.path()));
    }
    if (response.status == 0 || isTransportError(error)) {
        const QString reason = response.status == 0
            ? reply->errorString()
            : QStringLiteral("the connection ended before the whole answer arrived (%1)").arg(reply->errorString());
        throw BackendError(BackendError::Kind::Transport,
                           QStringLiteral("Could not reach the backend: %1").arg(reason));
    }
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    gatherArrived(*reply, *body);
    response.body = std::move(*body);
    co_return response;
}

void BackendTransport::throwClosed() const
{
    if (m_shutDown)
        throw async::CancelledError();
    throw BackendError(BackendError::Kind::Transport, QStringLiteral("The backend client was closed."));
}

void BackendTransport::shutDown()
{
    m_shutDown = true;
    close();
}

void BackendTransport::close()
{
    m_closed = true;
    const auto inFlight = std::exchange(m_inFlight, {});
    for (const auto &reply : inFlight) {
        if (reply)
            reply->abort();
    }
}

QCoro::Task<HttpResponse> BackendTransport::sendExpectingSuccess(HttpRequestDescription spec,
                                                                 Authorization authorization,
                                                                 async::CancellationToken token)
{
    HttpResponse response = co_await send(std::move(spec), authorization, token);
    if (!response.isSuccess())
        throw errorFromResponse(response);
    co_return response;
}

} // namespace zelvor::backend
