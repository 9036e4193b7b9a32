#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QWebSocketServer>

namespace zelvor::backend::testing {

// An HTTP peer on loopback that answers every request with the same raw bytes (status line,
// headers, body: whatever the test wants, broken or not) and then closes the connection.
class CannedHttpServer : public QObject {
public:
    explicit CannedHttpServer(QByteArray rawAnswer);
    QUrl url() const;
    int requestCount() const { return m_requests; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    int m_requests = 0;
};

// An HTTP peer on loopback that takes every request and never answers, as a backend stuck on a
// long query would; the connections stay open until the peer goes.
class SilentHttpServer : public QObject {
public:
    SilentHttpServer();
    QUrl url() const;
    // Requests whose headers have arrived.
    int requestCount() const { return m_requests; }

private:
    QTcpServer m_server;
    int m_requests = 0;
};

// A websocket peer that sends the given text frames to each client as soon as it connects, and
// answers every "phx_join" it receives with an ok reply.
class CannedRealtimeServer : public QObject {
public:
    explicit CannedRealtimeServer(QStringList greeting);
    QUrl url() const;
    QStringList received;

private:
    QWebSocketServer m_server;
    QStringList m_greeting;
};

} // namespace zelvor::backend::testing
