/*
 * Loopback peers for the backend tests to talk to. The two HTTP peers share one helper: it listens
 * on a free port and, for each connection, gathers bytes until a blank line ends a request head,
 * then hands the socket to the peer's own callback. The canned peer writes its fixed answer and
 * closes once the write buffer drains, while the silent peer only counts. The realtime peer greets
 * each websocket client with its fixed frames, records every text frame it gets, and answers
 * five-element join frames with an ok reply that reuses the join's refs and topic.
 */
#include "CannedPeers.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace zelvor::backend::testing {

namespace {

// Listens on a free local port and calls `onRequest` each time a connection has sent a whole
// request head; the socket belongs to `owner`.
void answerEachRequest(QTcpServer &server, QObject *owner, std::function<void(QTcpSocket *)> onRequest)
{
    // Port 0 lets the system pick a free port, which url() reads back through serverPort().
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, owner, [&server, owner, onRequest] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            // Parenting to the peer deletes the socket with the peer, so connections the silent
            // peer never answers stay open until then.
            socket->setParent(owner);
            // Each connection gets its own buffer, held by the lambda for as long as the
            // connection's signal stays connected.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, onRequest] {
                *buffer += socket->readAll();
                if (!buffer->contains("\r\n\r\n"))
                    return;
                // Clearing after each complete head means the next request on a kept-open
                // connection is counted only once its own head arrives.
                buffer->clear();
                onRequest(socket);
            });
        }
    });
}

QUrl localUrl(const QTcpServer &server)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
}

} // namespace

CannedHttpServer::CannedHttpServer(QByteArray rawAnswer) : m_answer(std::move(rawAnswer))
{
    answerEachRequest(m_server, this, [this](QTcpSocket *socket) {
        // Counts request heads, not connections.
        ++m_requests;
        socket->write(m_answer);
        // Close once everything is out; closing at once can cut a long answer short.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        });
        // An empty answer writes nothing, so no bytesWritten arrives and the connection must be
        // closed here.
        if (m_answer.isEmpty())
            socket->disconnectFromHost();
    });
}

QUrl CannedHttpServer::url() const
{
    return localUrl(m_server);
}

SilentHttpServer::SilentHttpServer()
{
    answerEachRequest(m_server, this, [this](QTcpSocket *) { ++m_requests; });
}

QUrl SilentHttpServer::url() const
{
    return localUrl(m_server);
}

CannedRealtimeServer::CannedRealtimeServer(QStringList greeting)
    : m_server(QStringLiteral("canned"), QWebSocketServer::NonSecureMode), m_greeting(std::move(greeting))
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            for (const auto &frame : m_greeting)
                socket->sendTextMessage(frame);
            connect(socket, &QWebSocket::textMessageReceived, socket, [this, socket](const QString &text) {
                received.append(text);
                // With no callback and exceptions turned off, bad text parses to a discarded value
                // that is not an array, so it gets no reply.
                const auto frame = nlohmann::json::parse(text.toStdString(), nullptr, false);
                // Elements 0 to 3 are the join ref, ref, topic and event, and the reply copies the
                // first three.
                if (frame.is_array() && frame.size() == 5 && frame[3] == "phx_join") {
                    const nlohmann::json reply =
                        nlohmann::json::array({frame[0],
                                               frame[1],
                                               frame[2],
                                               "phx_reply",
                                               {{"status", "ok"}, {"response", nlohmann::json::object()}}});
                    socket->sendTextMessage(QString::fromStdString(reply.dump()));
                }
            });
        }
    });
}

QUrl CannedRealtimeServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

} // namespace zelvor::backend::testing
