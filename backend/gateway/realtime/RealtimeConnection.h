#pragma once

#include "RealtimeSession.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QWebSocket;

// One client socket of the realtime server: feeds its text frames to the protocol session,
// sends what the session answers, and closes sockets that go silent past the heartbeat
// timeout or break the protocol.
class RealtimeConnection : public QObject {
    Q_OBJECT
public:
    RealtimeConnection(QWebSocket *socket, PhoenixMessage::Format format, Caller apiKeyCaller, const Jwt &jwt,
                       TableCatalog &catalog, QObject *parent = nullptr);
    ~RealtimeConnection() override;

    RealtimeSession &session() { return *m_session; }
    void closeSocket(int code, const QString &reason);

    static constexpr int idleTimeoutMs = 60 * 1000;
    static constexpr qint64 maxFrameBytes = 1024 * 1024;

signals:
    void finished(RealtimeConnection *connection);

private:
    QWebSocket *m_socket;
    std::unique_ptr<RealtimeSession> m_session;
    QTimer m_idle;
    bool m_closing = false;
};
