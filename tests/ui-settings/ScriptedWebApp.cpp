/*
 * Answers HTTP on a local port with one fixed reply. The constructor listens on a port the system
 * picks, which url() reads back, and routes new connections to accept. Each accepted socket gets
 * its own heap buffer, freed together with the socket on disconnect. readyRead appends to that
 * buffer until the blank line after the headers and Content-Length bytes of body have arrived. It
 * then counts the request, sends the scripted status and JSON body with Connection: close, and
 * disconnects.
 */
#include "ScriptedWebApp.h"

#include <QtNetwork/QTcpSocket>

ScriptedWebApp::ScriptedWebApp(int status, QByteArray body) : m_status(status), m_body(std::move(body))
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedWebApp::accept);
}

QString ScriptedWebApp::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void ScriptedWebApp::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *received = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
            delete received;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            const qsizetype headerEnd = received->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : received->left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // Example: with 120 header bytes and Content-Length 30, the request is whole at 154
            // bytes, 4 of them for the blank line.
            if (received->size() < headerEnd + 4 + length)
                return;
            ++m_requests;
            received->clear();
            socket->write("HTTP/1.1 " + QByteArray::number(m_status)
                          + " Scripted\r\nContent-Type: application/json\r\n"
                            "Content-Length: "
                          + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
    }
}
