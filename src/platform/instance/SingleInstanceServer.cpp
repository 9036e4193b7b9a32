/*
 * The running instance's side of the local-socket protocol. listen takes the socket path only when
 * nothing answers there. Each accepted connection is re-examined on every readyRead until one
 * complete request has arrived; it is then handed to the InstanceRequestHandler, answered once,
 * and the connection closed. An "answered" property is the only state kept per socket, and each
 * socket deletes itself when it disconnects.
 */
#include "platform/instance/SingleInstanceServer.h"

#include "platform/instance/InstanceMessage.h"
#include "platform/instance/InstanceRequestHandler.h"
#include "platform/instance/SingleInstanceClient.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QVariant>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace zelvor::instance {

SingleInstanceServer::SingleInstanceServer(InstanceRequestHandler &handler, QObject *parent)
    : QObject(parent), m_handler(handler), m_server(new QLocalServer(this))
{
    // Only the current user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceServer::accept);
}

SingleInstanceServer::~SingleInstanceServer() = default;

QString SingleInstanceServer::defaultSocketPath()
{
    // The runtime folder is preferred; the temporary folder is used when the platform has none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return folder + QStringLiteral("/com.zelvor.mac.instance");
}

bool SingleInstanceServer::listen(const QString &socketPath)
{
    // Listening with access options replaces whatever socket file is there, so ask first.
    if (SingleInstanceClient::isAnswering(socketPath))
        return false;
    // A socket left behind by an instance that ended without closing it.
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void SingleInstanceServer::accept()
{
    // Takes every pending connection, since one newConnection signal can stand for several.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void SingleInstanceServer::read(QLocalSocket *socket)
{
    // After the answer, further bytes are thrown away rather than read as a second request.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // peek leaves the bytes in place, so a partial request is examined again on the next
    // readyRead.
    const std::optional<qint64> length = InstanceMessage::payloadLength(socket->peek(InstanceMessage::headerBytes));
    // Five or more bytes that are no valid header drop the connection without an answer; fewer
    // bytes wait for more.
    if (socket->bytesAvailable() >= InstanceMessage::headerBytes && !length) {
        socket->abort();
        return;
    }
    if (!length)
        return;
    // An over-limit length is answered at once, without waiting for text that would not be read.
    if (*length > InstanceMessage::maximumTextBytes) {
        answer(socket, InstanceMessage::unreadableSelectionText);
        return;
    }
    // Nothing is consumed until the whole text has arrived.
    if (socket->bytesAvailable() < InstanceMessage::headerBytes + *length)
        return;
    const QByteArray header = socket->read(InstanceMessage::headerBytes);
    const QString text = QString::fromUtf8(socket->read(*length));
    // Activate ignores the text; the only other kind payloadLength accepts is addSelection.
    if (header.at(0) == static_cast<char>(InstanceMessage::Kind::activate)) {
        m_handler.activate();
        answer(socket, {});
        return;
    }
    answer(socket, m_handler.addSelection(text).value_or(QString()));
}

void SingleInstanceServer::answer(QLocalSocket *socket, const QString &error)
{
    // Set before writing, so bytes that arrive during the answer are thrown away by read.
    socket->setProperty("answered", true);
    socket->write(InstanceMessage::encodeAnswer(error));
    socket->flush();
    // Pending bytes are written before the socket closes; its disconnected signal then deletes it.
    socket->disconnectFromServer();
}

} // namespace zelvor::instance

#include "moc_SingleInstanceServer.cpp"
