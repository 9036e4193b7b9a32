#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QTcpServer>

// A web application on 127.0.0.1 that answers every request with one scripted status and body,
// for the answers the local backend never gives (a 2xx that says "ok": false). GUI thread.
class ScriptedWebApp : public QObject {
public:
    ScriptedWebApp(int status, QByteArray body);

    QString url() const;
    int requests() const { return m_requests; }

private:
    void accept();

    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    int m_requests = 0;
};
