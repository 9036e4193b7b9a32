/*
 * Relays loopback TCP connections to a target server and lets a test cut them. accept() pairs each
 * incoming client socket with an upstream socket to the target. Client bytes pass through
 * forward(), which watches for the stop and refusal markers, while upstream bytes go back
 * unchanged. The handlers share m_serving, the markers and m_pairs, so a marker set before a
 * request is sent applies to that request.
 */
#include "support/TcpRelay.h"

#include <algorithm>

namespace zelvor::testing {

TcpRelay::TcpRelay(const QUrl &target) : m_target(target)
{
    // Port 0 lets the system pick a free port; url() reads it back and keeps the rest of the
    // target.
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
    // QPointer nulls a deleted socket, so pairs whose two sides are both gone are pruned here.
    m_pairs.removeIf([](const Pair &pair) { return !pair.client && !pair.upstream; });
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        if (!m_serving) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto *upstream = new QTcpSocket(this);
        // Handlers look the pair up by client each time rather than capture a Pair, since elements
        // of m_pairs can move as the list changes.
        connect(client, &QTcpSocket::readyRead, upstream, [this, client] {
            if (Pair *pair = pairOf(client))
                forward(*pair);
        });
        connect(upstream, &QTcpSocket::connected, client, [this, client] {
            if (Pair *pair = pairOf(client))
                forward(*pair);
        });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(m_target.host(), static_cast<quint16>(m_target.port()));
        m_pairs.append(Pair{client, upstream, {}});
    }
}

void TcpRelay::forward(Pair &pair)
{
    if (!pair.client || !pair.upstream)
        return;
    const QByteArray bytes = pair.client->readAll();
    // Markers are sought in the saved tail plus the new bytes, so a marker split across two reads
    // still matches. A refused request is counted, and both sockets are aborted without writing
    // it.
    if (!m_refusedMarker.isEmpty() && (pair.tail + bytes).contains(m_refusedMarker)) {
        ++m_refusals;
        pair.client->abort();
        pair.upstream->abort();
        return;
    }
    if (!m_stopMarker.isEmpty()) {
        const QByteArray seen = pair.tail + bytes;
        if (seen.contains(m_stopMarker)) {
            // The marker is cleared before stopping so the stop happens only once. stopServing()
            // drops this pair too, so the request never reaches the server.
            m_stopMarker.clear();
            stopServing();
            return;
        }
    }
    pair.tail = (pair.tail + bytes).right(std::max(m_stopMarker.size(), m_refusedMarker.size()));
    pair.upstream->write(bytes);
}

TcpRelay::Pair *TcpRelay::pairOf(const QTcpSocket *client)
{
    for (Pair &pair : m_pairs) {
        if (pair.client == client)
            return &pair;
    }
    return nullptr;
}

void TcpRelay::dropAll()
{
    // Taken out first: aborting a socket can run handlers that look the pairs up.
    const QList<Pair> pairs = std::exchange(m_pairs, {});
    for (const Pair &pair : pairs) {
        if (pair.client)
            pair.client->abort();
        if (pair.upstream)
            pair.upstream->abort();
    }
}

int TcpRelay::connectionCount() const
{
    int count = 0;
    for (const auto &pair : m_pairs)
        count += pair.client && pair.client->state() == QAbstractSocket::ConnectedState;
    return count;
}

void TcpRelay::stopServing()
{
    m_serving = false;
    dropAll();
}

void TcpRelay::serve()
{
    m_serving = true;
}

void TcpRelay::stopServingAt(QByteArray marker)
{
    m_stopMarker = std::move(marker);
}

void TcpRelay::refuseRequestsWith(QByteArray marker)
{
    m_refusedMarker = std::move(marker);
}

} // namespace zelvor::testing
