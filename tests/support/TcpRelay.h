#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace zelvor::testing {

// A loopback TCP relay in front of a server: everything passes through unchanged until the
// test cuts it. dropAll() cuts the open connections, as a dropped network would; stopServing()
// also turns away every new one until serve(), as a server that went away would, without
// touching the server that other test programs share; refuseRequestsWith() cuts chosen requests only.
class TcpRelay : public QObject {
public:
    explicit TcpRelay(const QUrl &target);

    QUrl url() const;
    void dropAll();
    int connectionCount() const;

    void stopServing();
    void serve();
    bool isServing() const { return m_serving; }
    // Stops serving the moment a request whose bytes contain `marker` arrives, before any of
    // it reaches the server: the cut lands at a known step of the client's work.
    void stopServingAt(QByteArray marker);
    // Cuts the connection of every request whose bytes contain `marker` (for example
    // "/auth/v1/logout"), as a network failing at that moment would; the rest pass unchanged.
    void refuseRequestsWith(QByteArray marker);
    int refusals() const { return m_refusals; }

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
        // The end of what the client sent last, so a marker split across reads is still seen.
        QByteArray tail;
    };
    void accept();
    void forward(Pair &pair);
    Pair *pairOf(const QTcpSocket *client);

    QUrl m_target;
    QTcpServer m_server;
    QList<Pair> m_pairs;
    bool m_serving = true;
    QByteArray m_stopMarker;
    QByteArray m_refusedMarker;
    int m_refusals = 0;
};

} // namespace zelvor::testing
