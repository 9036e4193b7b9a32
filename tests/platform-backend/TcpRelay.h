#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace zelvor::backend::testing {

// A loopback TCP relay in front of a server: everything passes through unchanged until the
// test cuts every connection at once, as a dropped network or a restarted server would.
class TcpRelay : public QObject {
public:
    explicit TcpRelay(const QUrl &target);

    QUrl url() const;
    void dropAll();
    int connectionCount() const;

private:
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
    };
    void accept();

    QUrl m_target;
    QTcpServer m_server;
    QList<Pair> m_pairs;
};

} // namespace zelvor::backend::testing
