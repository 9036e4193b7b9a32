/*
 * Relays loopback TCP connections to the target backend, with one upstream socket for each
 * accepted client. It cuts any client whose bytes contain the refused pattern. Each read from a
 * client is either forwarded upstream or ends the connection with a counted refusal, and upstream
 * bytes go back unchanged. Each pair lives as long as its client socket, which deletes itself on
 * disconnect and takes its upstream child with it.
 */
#include "RefusingRelay.h"

namespace session_testing {

RefusingRelay::RefusingRelay(const QUrl &target, QByteArray refused)
    : m_target(target)
    , m_refused(std::move(refused))
{
    // With no port given, the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &RefusingRelay::accept);
}

QUrl RefusingRelay::url() const
{
    // Keeps the target's scheme, host and path and swaps only the port for the relay's.
    QUrl url = m_target;
    url.setPort(m_server.serverPort());
    return url;
}

void RefusingRelay::accept()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        // A child of the client, so it is deleted along with it.
        auto *upstream = new QTcpSocket(client);
        upstream->connectToHost(m_target.host(), static_cast<quint16>(m_target.port()));
        QPointer<QTcpSocket> guardedClient(client);
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream] {
            const QByteArray bytes = client->readAll();
            if (bytes.contains(m_refused)) {
                ++m_refusals;
                // abort drops the socket at once without passing the request on, so the caller
                // sees a cut connection instead of an answer.
                client->abort();
                return;
            }
            upstream->write(bytes);
        });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        // The QPointer checks that the client still exists before closing it.
        connect(upstream, &QTcpSocket::disconnected, client, [guardedClient] {
            if (guardedClient)
                guardedClient->disconnectFromHost();
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

} // namespace session_testing
