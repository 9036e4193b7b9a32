/*
 * Each connection accepted on a free loopback port is paired with a socket to the target host and
 * port, and bytes are copied both ways. dropAll aborts every pair at once. connectionCount reports
 * how many client sides are still connected.
 */
#include "TcpRelay.h"

namespace zelvor::backend::testing {

TcpRelay::TcpRelay(const QUrl &target)
    : m_target(target)
{
    // Port 0 lets the system pick a free port, which url() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TcpRelay::accept);
}

QUrl TcpRelay::url() const
{
    QUrl url = m_target;
    url.setPort(m_server.serverPort());
    return url;
}

void TcpRelay::accept()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        auto *upstream = new QTcpSocket(this);
        // The relay owns both sockets. The QPointers in Pair become null if either socket is
        // deleted.
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        // Once the upstream side opens, whatever the client still has buffered is forwarded.
        connect(upstream, &QTcpSocket::connected, client, [client, upstream] { upstream->write(client->readAll()); });
        upstream->connectToHost(m_target.host(), static_cast<quint16>(m_target.port()));
        m_pairs.append(Pair{client, upstream});
    }
}

void TcpRelay::dropAll()
{
    for (auto &pair : m_pairs) {
        if (pair.client)
            pair.client->abort();
        if (pair.upstream)
            pair.upstream->abort();
    }
    // Clearing the list makes connectionCount return 0 at once; the aborted sockets remain
    // children of the relay.
    m_pairs.clear();
}

int TcpRelay::connectionCount() const
{
    int count = 0;
    for (const auto &pair : m_pairs)
        count += pair.client && pair.client->state() == QAbstractSocket::ConnectedState;
    return count;
}

} // namespace zelvor::backend::testing
