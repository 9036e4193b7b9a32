/*
 * The constructor encodes a 1×1 transparent PNG into m_image once and listens on localhost. accept
 * gives each new connection a readyRead handler that parses the request line, records the path,
 * writes the fixed image reply and closes the connection.
 */
#include "RequestRecorder.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtNetwork/QTcpSocket>

RequestRecorder::RequestRecorder(QObject *parent) : QObject(parent)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    QBuffer buffer(&m_image);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, "PNG");
    // No port is given, so the server takes a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &RequestRecorder::accept);
}

QString RequestRecorder::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void RequestRecorder::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parenting to the recorder ties each socket's lifetime to it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // One request per connection: the answer closes it, and the rest of its headers count
            // for nothing.
            if (socket->property("answered").toBool() || !socket->canReadLine())
                return;
            socket->setProperty("answered", true);
            // "GET /path HTTP/1.1"
            const QList<QByteArray> words = socket->readLine().trimmed().split(' ');
            // A request line of fewer than two words, such as a bare "GET", records an empty path.
            m_paths.append(words.size() > 1 ? QString::fromUtf8(words.at(1)) : QString());
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                          + QByteArray::number(m_image.size()) + "\r\nConnection: close\r\n\r\n" + m_image);
            socket->disconnectFromHost();
            // Emitted after the reply is queued, so a test woken by the signal already sees the
            // new path in paths().
            emit pathsChanged();
        });
    }
}
