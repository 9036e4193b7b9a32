/*
 * Owns the realtime WebSocket and its channels: it builds the socket URL, opens and reopens the
 * socket, sends frames at once when connected or buffers them until onConnected flushes them,
 * keeps the link checked with heartbeats, and hands every decoded frame outside the "phoenix"
 * topic to the channels through messageReceived. m_wantsConnection tells a purposeful close from a
 * loss, and only a loss that is still wanted schedules a reconnect. Channels are held as
 * QPointers, so ones already destroyed are skipped.
 */
#include "platform/backend/RealtimeClient.h"

#include "platform/backend/BackendError.h"
#include "platform/backend/QueryString.h"
#include "platform/backend/RealtimeChannel.h"
#include "platform/backend/SignalCondition.h"

namespace zelvor::backend {

RealtimeClient::RealtimeClient(QUrl projectUrl, QByteArray publishableKey, RealtimeOptions options, QObject *parent)
    : QObject(parent), m_url(socketUrl(projectUrl, publishableKey, options.protocolVersion)),
      m_publishableKey(std::move(publishableKey)), m_options(std::move(options))
{
    // Heartbeats repeat at the configured interval; each beat first checks that the previous one
    // was answered.
    m_heartbeatTimer.setInterval(m_options.heartbeatInterval);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &RealtimeClient::sendHeartbeat);
    m_reconnectTimer.setSingleShot(true);
    // After a loss, connectSocket runs once after the reconnect delay.
    connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::connectSocket);
}

RealtimeClient::~RealtimeClient()
{
    // Stops the timers, tells the channels and closes the socket without scheduling a reconnect.
    disconnectSocket();
}

QUrl RealtimeClient::socketUrl(const QUrl &projectUrl, const QByteArray &publishableKey, const QString &protocolVersion)
{
    QUrl url = projectUrl;
    // An https project URL gives wss and anything else ws; the socket path is appended to the
    // project's own path.
    url.setScheme(projectUrl.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setPath(projectUrl.path() + QStringLiteral("/realtime/v1/websocket"));
    QueryString query;
    // The key and protocol version become the URL's percent-encoded query, replacing any query the
    // project URL had.
    query.add(QStringLiteral("apikey"), QString::fromUtf8(publishableKey));
    query.add(QStringLiteral("vsn"), protocolVersion);
    query.applyTo(url);
    return url;
}

void RealtimeClient::setStatus(RealtimeStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

void RealtimeClient::setAuth(const std::optional<QString> &accessToken)
{
    // An unchanged token sends nothing; a changed one is offered to every live channel, and only
    // joined ones forward it.
    if (m_accessToken == accessToken)
        return;
    m_accessToken = accessToken;
    const QString token = joinToken();
    for (const auto &channel : std::as_const(m_channels)) {
        if (channel)
            channel->pushAccessToken(token);
    }
}

QString RealtimeClient::joinToken() const
{
    // Without a user access token, including after it was cleared to nullopt, the publishable key
    // serves as the token.
    return m_accessToken.value_or(QString::fromUtf8(m_publishableKey));
}

QCoro::Task<QString> RealtimeClient::freshJoinToken()
{
    // The provider's answer wins, with an empty answer meaning the publishable key; a throwing
    // provider falls back to the last known token.
    if (m_accessTokenProvider) {
        try {
            const auto token = co_await m_accessTokenProvider();
            co_return token.value_or(QString::fromUtf8(m_publishableKey));
        } catch (...) {
            // No renewable session: join with the token known last.
        }
    }
    co_return joinToken();
}

RealtimeChannel *RealtimeClient::channel(const QString &name)
{
    // Each call creates a new channel, even for a name already in use; the client is its parent,
    // and the topic gets the "realtime:" prefix.
    auto *channel = new RealtimeChannel(QStringLiteral("realtime:") + name, this);
    m_channels.append(channel);
    return channel;
}

QList<RealtimeChannel *> RealtimeClient::channels() const
{
    QList<RealtimeChannel *> out;
    for (const auto &channel : m_channels) {
        if (channel)
            out.append(channel);
    }
    return out;
}

void RealtimeClient::forget(RealtimeChannel *channel)
{
    // Also prunes entries whose channel was already destroyed.
    m_channels.removeIf([channel](const QPointer<RealtimeChannel> &entry) { return !entry || entry == channel; });
}

QCoro::Task<void> RealtimeClient::removeChannel(RealtimeChannel *channel)
{
    QPointer<RealtimeChannel> guarded(channel);
    QPointer<RealtimeClient> self(this);
    if (!guarded)
        co_return;
    // The channel leaves first; then it is forgotten and deleted later, and the socket closes once
    // no live channel remains.
    co_await guarded->unsubscribe();
    if (!self)
        co_return;
    forget(guarded);
    if (guarded)
        guarded->deleteLater();
    if (channels().isEmpty())
        disconnectSocket();
}

QCoro::Task<void> RealtimeClient::removeAllChannels()
{
    // Runs over a snapshot, removing channels one after another, each waiting for its leave.
    for (auto *channel : channels())
        co_await removeChannel(channel);
}

void RealtimeClient::connectSocket()
{
    m_wantsConnection = true;
    m_reconnectTimer.stop();
    // A socket that is connecting or connected is kept; only a disconnected one is replaced.
    if (m_socket && m_status != RealtimeStatus::Disconnected)
        return;
    if (m_socket) {
        // Cutting its signals before deleteLater keeps late events of the old socket away from
        // this client.
        m_socket->disconnect(this);
        m_socket->deleteLater();
    }
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::connected, this, &RealtimeClient::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &RealtimeClient::onDisconnected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onTextMessage);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &) {
        Q_EMIT protocolViolation(QStringLiteral("Unexpected binary realtime frame."));
    });
    setStatus(RealtimeStatus::Connecting);
    m_socket->open(m_url);
}

void RealtimeClient::disconnectSocket()
{
    // Clearing the wish ends any waitUntilConnected wait, and the socket's signals are cut before
    // close, so onDisconnected does not schedule a reconnect.
    m_wantsConnection = false;
    m_reconnectTimer.stop();
    m_heartbeatTimer.stop();
    m_pendingHeartbeatRef.reset();
    // Buffered frames are dropped; channels rejoin with new refs when a connection is made again.
    m_sendBuffer.clear();
    for (const auto &channel : std::as_const(m_channels)) {
        if (channel)
            channel->socketClosedOnPurpose();
    }
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    setStatus(RealtimeStatus::Disconnected);
}

QCoro::Task<void> RealtimeClient::waitUntilConnected()
{
    QPointer<RealtimeClient> self(this);
    const std::function<bool()> settled = [this] {
        // The wait also ends when the connection is no longer wanted, and that case throws the
        // same Timeout error.
        return m_status == RealtimeStatus::Connected || !m_wantsConnection;
    };
    const bool connected =
        co_await waitForCondition(this, &RealtimeClient::statusChanged, settled, m_options.timeoutInterval);
    if (!connected || !self || m_status != RealtimeStatus::Connected)
        throw BackendError(BackendError::Kind::Timeout,
                           QStringLiteral("The realtime connection could not be opened in time."));
}

QString RealtimeClient::makeRef()
{
    // Refs are increasing decimal numbers, unique within this client: 1, 2, 3 ...
    return QString::number(++m_refCounter);
}

void RealtimeClient::push(const PhoenixPush &message)
{
    const QString text = message.encode();
    // Only a connected socket sends at once; otherwise the frame waits in m_sendBuffer for
    // onConnected.
    if (m_socket && m_status == RealtimeStatus::Connected)
        m_socket->sendTextMessage(text);
    else
        m_sendBuffer.append(text);
}

void RealtimeClient::onConnected()
{
    m_pendingHeartbeatRef.reset();
    m_heartbeatTimer.start();
    // The buffer is taken before Connected is announced; frames pushed by slots reacting to that
    // go straight out, ahead of the buffered ones sent afterwards.
    const QList<QString> buffered = std::exchange(m_sendBuffer, {});
    setStatus(RealtimeStatus::Connected);
    for (const auto &text : buffered) {
        if (m_socket)
            m_socket->sendTextMessage(text);
    }
}

void RealtimeClient::onDisconnected()
{
    m_heartbeatTimer.stop();
    m_pendingHeartbeatRef.reset();
    // Joins and leaves queued for the lost connection would use stale refs: channels rejoin.
    m_sendBuffer.clear();
    setStatus(RealtimeStatus::Disconnected);
    // Reconnects only if the connection is still wanted.
    scheduleReconnect();
}

void RealtimeClient::scheduleReconnect()
{
    if (m_wantsConnection)
        m_reconnectTimer.start(m_options.reconnectDelay);
}

void RealtimeClient::sendHeartbeat()
{
    if (!m_socket || m_status != RealtimeStatus::Connected)
        return;
    if (m_pendingHeartbeatRef) {
        // The previous beat went unanswered: the connection is dead even if the socket
        // has not noticed. Drop it and reconnect.
        m_pendingHeartbeatRef.reset();
        m_socket->abort();
        return;
    }
    m_pendingHeartbeatRef = makeRef();
    // The beat goes on the "phoenix" topic without a join ref; onTextMessage recognises its reply
    // by this ref.
    push({std::nullopt, m_pendingHeartbeatRef, QStringLiteral("phoenix"), QStringLiteral("heartbeat"),
          nlohmann::ordered_json::object()});
}

void RealtimeClient::onTextMessage(const QString &text)
{
    PhoenixMessage message;
    try {
        // A frame that fails to decode is reported through protocolViolation and dropped.
        message = PhoenixMessage::decode(text);
    } catch (const BackendError &error) {
        Q_EMIT protocolViolation(error.description());
        return;
    }
    // Frames on the "phoenix" topic never reach channels; a reply carrying the awaited heartbeat
    // ref clears it, so the next beat does not abort the socket.
    if (message.topic == u"phoenix") {
        if (message.event == u"phx_reply" && message.ref && message.ref == m_pendingHeartbeatRef)
            m_pendingHeartbeatRef.reset();
        return;
    }
    Q_EMIT messageReceived(message);
}

} // namespace zelvor::backend

#include "moc_RealtimeClient.cpp"
