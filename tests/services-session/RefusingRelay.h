#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace session_testing {

// A loopback relay in front of the local backend that cuts the connection of any request whose
// bytes contain `refused` (for example "/auth/v1/logout"), as a network failing at that moment
// would; everything else passes unchanged.
class RefusingRelay : public QObject {
public:
    RefusingRelay(const QUrl &target, QByteArray refused);

    QUrl url() const;
    int refusals() const { return m_refusals; }

private:
    void accept();

    QUrl m_target;
    QByteArray m_refused;
    QTcpServer m_server;
    int m_refusals = 0;
};

} // namespace session_testing
