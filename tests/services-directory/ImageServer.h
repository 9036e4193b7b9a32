/*
 * Serves canned HTTP answers to avatar download tests on a loopback port chosen by the system.
 * Each connection's bytes are buffered until the blank line that ends the request head. The path
 * is then read from the request line and counted, and the socket is either answered or parked
 * until the test releases that path. Ordinary answers carry a Content-Length and close the
 * connection; the oversized and endless answers leave it open, so the client must stop on its own.
 */
#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

// A loopback HTTP server for avatar downloads: "/*.png" answers a small PNG, "/wide.png" a
// 600 by 400 one, "/huge.png" announces a body over the avatar limit, "/endless" streams without
// end, "/giant.bmp" is a bitmap whose header claims 20000 by 20000 pixels, anything else an HTML
// 404 page. It counts the requests per path and can hold a path's answers until released.
class ImageServer : public QObject {
public:
    // Listening without a port lets the system pick a free one, which url() reads back.
    ImageServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    // The path is appended as given, so it should begin with "/".
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    static QByteArray smallPng() { return png(); }
    int requests(const QString &path) const { return m_requests.value(path); }
    void hold(const QString &path) { m_held.insert(path); }
    // A socket that disconnected while held was deleted through deleteLater, so its QPointer is
    // null and it is skipped. Afterwards the path is no longer held, so later requests for it are
    // answered at once.
    void release(const QString &path)
    {
        m_held.remove(path);
        for (const QPointer<QTcpSocket> &socket : m_waiting.values(path)) {
            if (socket)
                answer(socket, path);
        }
        m_waiting.remove(path);
    }

private:
    void accept()
    {
        // Drains every pending connection, and each socket deletes itself once the peer
        // disconnects.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // For "GET /a.png HTTP/1.1" the second space-separated token gives "/a.png", and any query
    // string stays part of the path. The request is counted even when held, and bytes after the
    // head are not kept.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        m_buffers.remove(socket);
        ++m_requests[path];
        if (m_held.contains(path))
            m_waiting.insert(path, socket);
        else
            answer(socket, path);
    }

    static void answer(QTcpSocket *socket, const QString &path)
    {
        if (path == QStringLiteral("/huge.png")) {
            // The header promises 6291456 bytes, but only the small PNG follows and the socket
            // stays open.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 6291456\r\n\r\n" + png());
            return; // the rest never comes; the client must give up on the announced size
        }
        if (path == QStringLiteral("/endless")) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n");
            // No Content-Length is sent, so the body has no announced end.
            streamForever(socket);
            return;
        }
        const bool image = path.endsWith(QStringLiteral(".png"));
        const bool bitmap = path == QStringLiteral("/giant.bmp");
        // Chooses the body: the bitmap header, the 600 by 400 PNG, the small PNG for any other
        // ".png" path, or else an HTML page.
        const QByteArray body = bitmap            ? giantBitmapHeader()
            : path == QStringLiteral("/wide.png") ? png(QSize(600, 400))
            : image                               ? png()
                                                  : QByteArray("<html><body>Not found</body></html>");
        // The bitmap is also labelled image/png, and only non-image paths get 404.
        const QByteArray head = image || bitmap ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                                : "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n";
        socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                      + body);
        socket->disconnectFromHost();
    }

    static void streamForever(const QPointer<QTcpSocket> &socket)
    {
        // Stops once the socket is gone or no longer connected. Otherwise it writes 256 KiB and
        // schedules itself again 1 ms later; the timer is tied to the socket and dies with it.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(QByteArray(256 * 1024, 'x'));
        QTimer::singleShot(1, socket, [socket] { streamForever(socket); });
    }

    // A bitmap file header and info header claiming 20000 by 20000 pixels, with no pixels.
    static QByteArray giantBitmapHeader()
    {
        // The headers take 54 bytes and 16 zero bytes follow, matching the total that the first
        // size field writes as 54 + 16.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("BM", 2);
        out << quint32(54 + 16) << quint16(0) << quint16(0) << quint32(54);
        out << quint32(40) << qint32(20000) << qint32(20000) << quint16(1) << quint16(24) << quint32(0) << quint32(0)
            << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        bytes.append(16, '\0');
        return bytes;
    }

    // Fills an ARGB image with red and encodes it as PNG in memory; the size is 4 by 3 unless one
    // is given.
    static QByteArray png(QSize size = QSize(4, 3))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QTcpServer m_server;
    // Requests per path, counted once each request head is complete.
    QHash<QString, int> m_requests;
    // Partial request heads per socket, dropped once the head ends.
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QString> m_held;
    // Held sockets per path; QPointer turns a socket deleted in the meantime into null.
    QMultiHash<QString, QPointer<QTcpSocket>> m_waiting;
};
