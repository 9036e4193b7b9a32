/*
 * Drives one channel over the shared socket: subscribe runs up to the configured number of join
 * attempts, each pushing phx_join with every registration and waiting for the matching phx_reply.
 * A successful reply gives the subscriptions their server ids, and later postgres_changes frames
 * are routed to them. At most one reply is awaited at a time, held in m_pending and settled by a
 * reply, a lost connection or removal, which wakes the waiting coroutine through replySettled.
 * Socket status and phx_error or phx_close drive rejoining while m_wantsJoin holds; m_joinRunning
 * allows only one join loop at a time.
 */
#include "platform/backend/RealtimeChannel.h"

#include "platform/async/CancelledError.h"
#include "platform/async/RunToEnd.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/PostgresChangeSubscription.h"
#include "platform/backend/RealtimeClient.h"
#include "platform/backend/SignalCondition.h"
#include "platform/foundation/JsonObjectReader.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace zelvor::backend {

namespace {

// Reasons recorded on a reply wait that ended without an answer; both mark it interrupted.
const QString connectionLost = QStringLiteral("connection lost");
const QString channelRemoved = QStringLiteral("channel removed");

// The value under `key` when `json` is an object holding it.
std::optional<JsonView> member(const JsonView &json, std::string_view key)
{
    // A non-object value yields nullopt rather than a lookup.
    if (!json.isObject())
        return std::nullopt;
    return JsonObjectReader(json, TimestampFormat::realtime).find(key);
}

QString replyText(const JsonView &value)
{
    const std::string_view text = value.stringValue();
    // The view's bytes are decoded as UTF-8 using their explicit length.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString replyReason(const JsonView &payload)
{
    // The first string among reason, message and error in the response object wins; failing those,
    // the whole response is dumped as JSON text, and without a response object the fixed phrase is
    // used.
    const std::optional<JsonView> response = member(payload, "response");
    if (response && response->isObject()) {
        for (const char *key : {"reason", "message", "error"}) {
            if (const auto value = member(*response, key); value && value->isString())
                return replyText(*value);
        }
        return QString::fromStdString(response->dump());
    }
    return QStringLiteral("no reason given");
}

bool replyIsOk(const JsonView &payload)
{
    const std::optional<JsonView> status = member(payload, "status");
    // Only a string status equal to "ok" counts; a missing or non-string status is a failure.
    return status && status->isString() && status->stringValue() == "ok";
}

} // namespace

RealtimeChannel::RealtimeChannel(QString topic, RealtimeClient *client)
    : QObject(client), m_topic(std::move(topic)), m_client(client)
{
    // Single shot: each loss of the channel starts one rejoin after the reconnect delay.
    m_rejoinTimer.setSingleShot(true);
    connect(&m_rejoinTimer, &QTimer::timeout, this, [this] { rejoin(); });
    // The channel hears every decoded frame of the client and picks out its own topic in
    // onMessage.
    connect(client, &RealtimeClient::messageReceived, this, &RealtimeChannel::onMessage);
    connect(client, &RealtimeClient::statusChanged, this, &RealtimeChannel::onSocketStatus);
}

RealtimeChannel::~RealtimeChannel()
{
    // Withdrawing the join wish first means anything woken by the settle below sees a channel that
    // no longer wants to be joined.
    m_wantsJoin = false;
    settlePending(false, true, channelRemoved);
}

std::shared_ptr<RealtimeChannel::PendingReply> RealtimeChannel::expectReply(const QString &ref)
{
    // An earlier reply still awaited is ended as interrupted before the new one replaces it.
    settlePending(false, true, channelRemoved);
    m_pending = std::make_shared<PendingReply>();
    m_pending->ref = ref;
    return m_pending;
}

void RealtimeChannel::settlePending(bool ok, bool interrupted, const QString &reason)
{
    if (!m_pending)
        return;
    // m_pending is cleared before the signal, so a slot that calls expectReply or settlePending
    // again finds no stale entry; the awaiting coroutine still holds its own shared copy.
    const auto pending = std::exchange(m_pending, nullptr);
    pending->settled = true;
    pending->ok = ok;
    pending->interrupted = interrupted;
    pending->reason = reason;
    Q_EMIT replySettled();
}

QCoro::Task<bool> RealtimeChannel::awaitReply(std::shared_ptr<PendingReply> pending)
{
    // Named, not a temporary inside the co_await expression: g++ 12 may destroy such a
    // temporary twice.
    const std::function<bool()> settled = [pending] { return pending->settled; };
    // Callers do not rely on this result: attemptJoin and unsubscribe read the pending reply's own
    // settled and interrupted flags.
    const bool done =
        co_await waitForCondition(this, &RealtimeChannel::replySettled, settled, m_client->options().timeoutInterval);
    co_return done;
}

PostgresChangeSubscription *RealtimeChannel::onPostgresChanges(PostgresChangeFilter filter)
{
    // Registrations travel inside the join request, so one added while joining or joined would
    // never reach the server.
    if (m_status != RealtimeChannelStatus::Unsubscribed || m_joinRunning)
        throw std::logic_error("row changes must be registered before the channel subscribes");
    auto *subscription = new PostgresChangeSubscription(std::move(filter), this);
    m_subscriptions.append(subscription);
    return subscription;
}

nlohmann::ordered_json RealtimeChannel::joinPayload(const QString &accessToken) const
{
    // Subscriptions are listed in registration order; onJoinReply pairs the server's ids with them
    // by that same position.
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const auto *subscription : m_subscriptions)
        changes.push_back(subscription->filter().toJoinConfig());
    nlohmann::ordered_json payload{
        {"config",
         {{"broadcast", {{"ack", false}, {"self", false}}},
          {"presence", {{"key", ""}, {"enabled", false}}},
          {"postgres_changes", changes},
          {"private", false}}},
    };
    // Without a token the payload carries no access_token key.
    if (!accessToken.isEmpty())
        payload["access_token"] = accessToken.toStdString();
    return payload;
}

void RealtimeChannel::setStatus(RealtimeChannelStatus status)
{
    // An unchanged status is not emitted again, so every statusChanged is a real transition.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

QCoro::Task<void> RealtimeChannel::subscribe(async::CancellationToken token)
{
    // The guard detects that the channel was destroyed while the coroutine was suspended.
    QPointer<RealtimeChannel> self(this);
    if (m_status == RealtimeChannelStatus::Subscribed)
        co_return;
    m_wantsJoin = true;
    m_rejoinTimer.stop();
    // Every exit of the running loop clears m_joinRunning and then changes the status, which wakes
    // this waiter to read the outcome.
    if (m_joinRunning) {
        // Another join of this channel is under way: its outcome is ours.
        const std::function<bool()> joinEnded = [this] { return !m_joinRunning; };
        co_await waitForCondition(this, &RealtimeChannel::statusChanged, joinEnded, std::chrono::milliseconds(-1));
        if (!self)
            throw async::CancelledError();
        if (m_status != RealtimeChannelStatus::Subscribed)
            throw BackendError(BackendError::Kind::Protocol,
                               QStringLiteral("Could not join realtime channel %1.").arg(m_topic));
        co_return;
    }

    const auto &options = m_client->options();
    // At least one attempt is made even when maxRetryAttempts is zero or negative.
    const int attempts = std::max(1, options.maxRetryAttempts);
    m_joinRunning = true;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        setStatus(RealtimeChannelStatus::Subscribing);
        QString refusal;
        const JoinOutcome outcome = co_await attemptJoin(&refusal);
        if (!self)
            throw async::CancelledError();
        // unsubscribe or a purposeful socket close clears m_wantsJoin while an attempt is out;
        // that or a cancelled token ends the loop as a cancellation, even when the join itself
        // succeeded.
        if (!m_wantsJoin || token.isCancelled()) {
            m_joinRunning = false;
            setStatus(RealtimeChannelStatus::Unsubscribed);
            throw async::CancelledError();
        }
        if (outcome == JoinOutcome::Joined) {
            m_joinRunning = false;
            setStatus(RealtimeChannelStatus::Subscribed);
            co_return;
        }
        if (outcome == JoinOutcome::Refused) {
            m_joinRunning = false;
            m_wantsJoin = false;
            setStatus(RealtimeChannelStatus::Unsubscribed);
            throw BackendError(BackendError::Kind::Protocol,
                               QStringLiteral("Realtime refused to join channel %1: %2").arg(m_topic, refusal));
        }
        if (attempt < attempts) {
            // Back off before the next try: 1, 2, 4 ... seconds, never longer than the reconnect delay.
            const auto pause = std::min<std::chrono::milliseconds>(
                std::chrono::milliseconds(1000LL << std::min(attempt - 1, 10)), options.reconnectDelay);
            co_await QCoro::sleepFor(pause);
            if (!self)
                throw async::CancelledError();
            if (!m_wantsJoin || token.isCancelled()) {
                m_joinRunning = false;
                setStatus(RealtimeChannelStatus::Unsubscribed);
                throw async::CancelledError();
            }
        }
    }
    // Reached only when every attempt timed out.
    m_joinRunning = false;
    setStatus(RealtimeChannelStatus::Unsubscribed);
    throw BackendError(
        BackendError::Kind::Timeout,
        QStringLiteral("Realtime did not confirm channel %1 after %2 attempts.").arg(m_topic).arg(attempts));
}

QCoro::Task<RealtimeChannel::JoinOutcome> RealtimeChannel::attemptJoin(QString *refusal)
{
    QPointer<RealtimeChannel> self(this);
    RealtimeClient *client = m_client;
    // With connectOnSubscribe off, a disconnected socket makes the attempt time out at once; a
    // socket already connecting is still waited for, since connectSocket then leaves it alone.
    if (client->status() != RealtimeStatus::Connected) {
        if (!client->options().connectOnSubscribe && client->status() == RealtimeStatus::Disconnected)
            co_return JoinOutcome::TimedOut;
        client->connectSocket();
        try {
            // A connection not made within the timeout interval throws Timeout, which becomes a
            // timed-out attempt so the loop may try again.
            co_await client->waitUntilConnected();
        } catch (const BackendError &) {
            co_return JoinOutcome::TimedOut;
        }
        if (!self)
            co_return JoinOutcome::TimedOut;
    }
    // The token is fetched right before the push, so the join carries the newest one the provider
    // gives.
    const QString accessToken = co_await client->freshJoinToken();
    if (!self)
        co_return JoinOutcome::TimedOut;

    const QString ref = client->makeRef();
    // The join ref doubles as this push's ref; frames of this topic carrying another join ref are
    // dropped in onMessage.
    m_joinRef = ref;
    const auto pending = expectReply(ref);
    // If the socket dropped meanwhile, push buffers the frame and the client clears that buffer on
    // disconnect, so such a join ends as interrupted or by timeout.
    client->push({ref, ref, m_topic, QStringLiteral("phx_join"), joinPayload(accessToken)});
    co_await awaitReply(pending);
    // Timeout, lost connection and removal all count as timed out; m_pending is reset only if it
    // still holds this wait, since a later expectReply may have replaced it.
    if (!self || !pending->settled || pending->interrupted) {
        if (self && m_pending == pending)
            m_pending.reset();
        co_return JoinOutcome::TimedOut;
    }
    if (pending->ok)
        co_return JoinOutcome::Joined;
    *refusal = pending->reason;
    co_return JoinOutcome::Refused;
}

QCoro::Task<void> RealtimeChannel::rejoin()
{
    // Nothing to do if the caller left, a join loop already runs and decides the outcome, or the
    // channel is already joined.
    if (!m_wantsJoin || m_joinRunning || m_status == RealtimeChannelStatus::Subscribed)
        co_return;
    try {
        // Failures are swallowed because rejoin runs from a timer or in the background, with no
        // caller to catch them.
        co_await subscribe();
    } catch (...) {
        // The status (unsubscribed) tells observers; they decide whether to subscribe again.
    }
}

QCoro::Task<void> RealtimeChannel::unsubscribe()
{
    QPointer<RealtimeChannel> self(this);
    // Clearing the wish makes a running join loop end as cancelled at its next check, and the
    // settle below interrupts its wait.
    m_wantsJoin = false;
    m_rejoinTimer.stop();
    settlePending(false, true, channelRemoved);
    if (m_status == RealtimeChannelStatus::Unsubscribed)
        co_return;
    // Without a connection no leave is sent and the channel is marked left at once.
    if (m_client->status() != RealtimeStatus::Connected) {
        setStatus(RealtimeChannelStatus::Unsubscribed);
        co_return;
    }
    setStatus(RealtimeChannelStatus::Unsubscribing);
    const QString ref = m_client->makeRef();
    const auto pending = expectReply(ref);
    // The leave is tagged with the current join's ref as well as its own new ref.
    m_client->push({m_joinRef, ref, m_topic, QStringLiteral("phx_leave"), nlohmann::ordered_json::object()});
    // Whether the leave reply arrives, times out or is interrupted, the channel ends Unsubscribed.
    co_await awaitReply(pending);
    if (!self)
        co_return;
    if (m_pending == pending)
        m_pending.reset();
    setStatus(RealtimeChannelStatus::Unsubscribed);
}

void RealtimeChannel::pushAccessToken(const QString &accessToken)
{
    // Only a joined channel forwards a new token; a channel that joins later gets its token
    // through freshJoinToken.
    if (m_status != RealtimeChannelStatus::Subscribed || accessToken.isEmpty())
        return;
    m_client->push({m_joinRef,
                    m_client->makeRef(),
                    m_topic,
                    QStringLiteral("access_token"),
                    {{"access_token", accessToken.toStdString()}}});
}

void RealtimeChannel::onMessage(const PhoenixMessage &message)
{
    if (message.topic != m_topic)
        return;
    // Frames of an earlier join of the same topic belong to nobody now.
    if (message.joinRef && m_joinRef && *message.joinRef != *m_joinRef)
        return;

    if (message.event == u"phx_reply") {
        // Only the reply to the awaited ref counts; stray or late replies are ignored.
        if (!message.ref || !m_pending || *message.ref != m_pending->ref)
            return;
        const bool ok = replyIsOk(message.payload);
        // Server ids are read only from a successful reply while joining, and before the settle,
        // so they are set when the join coroutine resumes.
        if (ok && m_status == RealtimeChannelStatus::Subscribing)
            onJoinReply(member(message.payload, "response").value_or(JsonView()));
        settlePending(ok, false, ok ? QString() : replyReason(message.payload));
        return;
    }
    if (message.event == u"postgres_changes") {
        deliverChange(message);
        return;
    }
    // Either event interrupts the awaited reply; a joined channel still wanted goes to Subscribing
    // and rejoins by timer, otherwise it falls to Unsubscribed unless a join loop is running,
    // which sets the status itself.
    if (message.event == u"phx_error" || message.event == u"phx_close") {
        settlePending(false, true, connectionLost);
        if (m_status == RealtimeChannelStatus::Subscribed && m_wantsJoin) {
            // The server lost the channel: join again after the reconnect delay.
            setStatus(RealtimeChannelStatus::Subscribing);
            m_rejoinTimer.start(m_client->options().reconnectDelay);
        } else if (!m_joinRunning) {
            setStatus(RealtimeChannelStatus::Unsubscribed);
        }
        return;
    }
    // Broadcasts, presence and system notices pass on unfiltered.
    Q_EMIT eventReceived(message);
}

void RealtimeChannel::onJoinReply(const JsonView &response)
{
    // The server lists the registrations it accepted, in the order of the join request, each
    // with the id its change messages will carry.
    std::vector<JsonView> accepted;
    if (const auto list = member(response, "postgres_changes"); list && list->isArray()) {
        for (const JsonView entry : list->arrayElements())
            accepted.push_back(entry);
    }
    // Subscription i takes the id of accepted entry i; a missing entry or a non-integer id leaves
    // it without one, so deliverChange matches it by shape instead.
    for (qsizetype i = 0; i < m_subscriptions.size(); ++i) {
        std::optional<qint64> id;
        if (static_cast<size_t>(i) < accepted.size()) {
            if (const auto value = member(accepted[static_cast<size_t>(i)], "id");
                value && value->type() == JsonView::Type::integer)
                id = value->intValue();
        }
        m_subscriptions[i]->setServerId(id);
    }
}

void RealtimeChannel::deliverChange(const PhoenixMessage &message)
{
    // A non-object payload is dropped silently; a malformed "data" object is reported through the
    // client's protocolViolation and dropped.
    if (!message.payload.isObject())
        return;
    PostgresChange change;
    try {
        // The frame is passed as the document so the change's record views keep it alive.
        change = PostgresChange::fromPayloadData(member(message.payload, "data").value_or(JsonView()), message.frame);
    } catch (const BackendError &error) {
        Q_EMIT m_client->protocolViolation(error.description());
        return;
    }
    std::vector<qint64> ids;
    if (const auto list = member(message.payload, "ids"); list && list->isArray()) {
        for (const JsonView id : list->arrayElements()) {
            if (id.type() == JsonView::Type::integer)
                ids.push_back(id.intValue());
        }
    }
    // Iterates over a copy, so changes to m_subscriptions made from a received slot do not affect
    // this loop.
    const QList<PostgresChangeSubscription *> targets = m_subscriptions;
    for (auto *subscription : targets) {
        // Example: with ids [7], a subscription with id 7 receives the change, one with id 9 does
        // not, and one without an id is checked by shape; a message with no ids is checked by
        // shape for every subscription.
        const bool byId =
            subscription->serverId() && std::find(ids.begin(), ids.end(), *subscription->serverId()) != ids.end();
        const bool byShape = (ids.empty() || !subscription->serverId()) && subscription->matches(change);
        if (byId || byShape)
            subscription->deliver(change);
    }
}

void RealtimeChannel::onSocketStatus(RealtimeStatus status)
{
    if (status == RealtimeStatus::Connected) {
        // Once connected again, a channel that is wanted, idle and not joined rejoins in the
        // background.
        if (m_wantsJoin && !m_joinRunning && m_status != RealtimeChannelStatus::Subscribed)
            async::runInBackground(rejoin());
        return;
    }
    // Any other socket status interrupts the awaited reply; a joined channel drops to Subscribing
    // if it is to rejoin on the next Connected, otherwise to Unsubscribed.
    settlePending(false, true, connectionLost);
    if (m_status == RealtimeChannelStatus::Subscribed)
        setStatus(m_wantsJoin ? RealtimeChannelStatus::Subscribing : RealtimeChannelStatus::Unsubscribed);
}

void RealtimeChannel::socketClosedOnPurpose()
{
    // The channel stops wanting to be joined; a running join loop sets the status itself when it
    // wakes.
    m_wantsJoin = false;
    m_rejoinTimer.stop();
    settlePending(false, true, channelRemoved);
    if (!m_joinRunning)
        setStatus(RealtimeChannelStatus::Unsubscribed);
}

} // namespace zelvor::backend

#include "moc_RealtimeChannel.cpp"
