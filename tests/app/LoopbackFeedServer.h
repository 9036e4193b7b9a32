/*
 * Serves canned HTTP replies on the loopback interface for tests. The constructor listens on a
 * port the system picks. Every accepted socket is answered from `bodies` by the path in its
 * request, and `url` builds an address on that port. Tests fill `bodies` and `silent` from outside
 * before the client asks.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

// A plain HTTP server on 127.0.0.1 that answers GET requests from a table of paths; a missing
// path is a 404, and `silent` paths are accepted but never answered (a server that hangs).
class LoopbackFeedServer : public QObject {
public:
    LoopbackFeedServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Parenting to the server ties each socket's lifetime to it, so open or silent
                // connections are deleted with the server.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    QHash<QString, QByteArray> bodies;
    QStringList silent;

private:
    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        // The path is the second space-separated word, so "GET /feed.xml HTTP/1.1" yields
        // "/feed.xml"; a request of fewer than two words yields an empty path.
        const QList<QByteArray> words = request.split(' ');
        const QString path = words.size() > 1 ? QString::fromUtf8(words.at(1)) : QString();
        if (silent.contains(path))
            return;
        const auto found = bodies.constFind(path);
        const QByteArray status = found == bodies.cend() ? "404 Not Found" : "200 OK";
        const QByteArray body = found == bodies.cend() ? QByteArray() : *found;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};
