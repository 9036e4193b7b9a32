#pragma once

#include "platform/backend/BackendClientOptions.h"
#include "platform/backend/PhoenixMessage.h"
#include "platform/backend/PhoenixPush.h"
#include "platform/backend/RealtimeStatus.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <functional>
#include <optional>

namespace zelvor::backend {

class RealtimeChannel;

// The one realtime socket of a backend client ("<project>/realtime/v1/websocket", protocol
// "2.0.0"). It connects when the first channel subscribes, beats every heartbeat interval,
// reconnects after the reconnect delay when the connection drops, and rejoins its channels.
class RealtimeClient : public QObject {
    Q_OBJECT
public:
    using AccessTokenProvider = std::function<QCoro::Task<std::optional<QString>>()>;

    RealtimeClient(QUrl projectUrl, QByteArray publishableKey, RealtimeOptions options, QObject *parent = nullptr);
    ~RealtimeClient() override;

    static QUrl socketUrl(const QUrl &projectUrl, const QByteArray &publishableKey, const QString &protocolVersion);

    const RealtimeOptions &options() const { return m_options; }
    RealtimeStatus status() const { return m_status; }
    const QUrl &url() const { return m_url; }

    void setAccessTokenProvider(AccessTokenProvider provider) { m_accessTokenProvider = std::move(provider); }
    // The token sent with joins; pushed at once to every joined channel when it changes.
    void setAuth(const std::optional<QString> &accessToken);
    QString joinToken() const;
    QCoro::Task<QString> freshJoinToken();

    // A new channel for topic "realtime:<name>", owned by this client until removed.
    RealtimeChannel *channel(const QString &name);
    QList<RealtimeChannel *> channels() const;
    // Leaves the channel, forgets it, and closes the socket when it was the last one.
    QCoro::Task<void> removeChannel(RealtimeChannel *channel);
    QCoro::Task<void> removeAllChannels();

    void connectSocket();
    // Closes the socket on purpose: no reconnect until something connects again.
    void disconnectSocket();
    // Waits until connected, or throws BackendError (Timeout) after the timeout interval.
    QCoro::Task<void> waitUntilConnected();

    QString makeRef();
    // Sends at once when connected, else after the connection opens.
    void push(const PhoenixPush &message);

Q_SIGNALS:
    void statusChanged(zelvor::backend::RealtimeStatus status);
    // A frame that could not be read; the socket stays open and the frame is dropped.
    void protocolViolation(const QString &description);
    void messageReceived(const zelvor::backend::PhoenixMessage &message);

private:
    void setStatus(RealtimeStatus status);
    void onConnected();
    void onDisconnected();
    void onTextMessage(const QString &text);
    void sendHeartbeat();
    void scheduleReconnect();
    void forget(RealtimeChannel *channel);

    QUrl m_url;
    QByteArray m_publishableKey;
    RealtimeOptions m_options;
    QWebSocket *m_socket = nullptr;
    RealtimeStatus m_status = RealtimeStatus::Disconnected;
    bool m_wantsConnection = false;
    quint64 m_refCounter = 0;
    std::optional<QString> m_pendingHeartbeatRef;
    QTimer m_heartbeatTimer;
    QTimer m_reconnectTimer;
    QList<QString> m_sendBuffer;
    QList<QPointer<RealtimeChannel>> m_channels;
    std::optional<QString> m_accessToken;
    AccessTokenProvider m_accessTokenProvider;
};

} // namespace zelvor::backend
