/*
 * Connects one QWebSocket to a RealtimeSession. The connection takes ownership of the socket, caps
 * incoming frame size, and gives the session two callbacks: one that sends text frames until
 * closing begins, and one that closes the socket. Each text frame restarts a one-shot idle timer.
 * Its expiry or any binary frame closes the socket, and the socket's disconnect emits finished so
 * the owner can drop this object.
 */
#include "RealtimeConnection.h"

#include <QDateTime>
#include <QWebSocket>

RealtimeConnection::RealtimeConnection(QWebSocket *socket, PhoenixMessage::Format format, Caller apiKeyCaller,
                                       const Jwt &jwt, TableCatalog &catalog, QObject *parent)
    : QObject(parent), m_socket(socket)
{
    m_socket->setParent(this);
    m_socket->setMaxAllowedIncomingMessageSize(maxFrameBytes);
    m_session = std::make_unique<RealtimeSession>(
        format, std::move(apiKeyCaller), jwt, catalog,
        [this](const QByteArray &frame) {
            // Once closeSocket has run, frames the session still produces are dropped.
            if (!m_closing)
                m_socket->sendTextMessage(QString::fromUtf8(frame));
        },
        [this](int code, const QString &reason) { closeSocket(code, reason); });

    connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        m_idle.start();
        m_session->handleText(text.toUtf8(), QDateTime::currentSecsSinceEpoch());
    });
    connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [this] { closeSocket(1003, QStringLiteral("binary frames are not supported")); });
    connect(m_socket, &QWebSocket::disconnected, this, [this] { emit finished(this); });
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { closeSocket(1000, QStringLiteral("heartbeat timeout")); });
    m_idle.start();
}

RealtimeConnection::~RealtimeConnection()
{
    // Signals are disconnected before abort so that abort's disconnect does not emit finished from
    // an object being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void RealtimeConnection::closeSocket(int code, const QString &reason)
{
    // Only the first close takes effect; later calls keep its code and reason.
    if (m_closing)
        return;
    m_closing = true;
    m_socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}
