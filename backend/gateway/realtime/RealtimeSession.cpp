/*
 * Runs one socket's side of the Phoenix channel protocol. handleText decodes a frame, and handle
 * routes it by topic and event to join, leave or a token update, each answering through push and
 * the send callback. Joined channels live in m_channels, keyed by topic, with their bindings,
 * caller and token expiry. match, sendChange, expireTokens and failChannel read or close those
 * same entries. A faulty message gets a reply with status error, while a channel that has to end
 * gets phx_close or phx_error.
 */
#include "RealtimeSession.h"

#include "Jwt.h"
#include "TableCatalog.h"

#include <QJsonArray>

namespace {

const QString phoenixTopic = QStringLiteral("phoenix");
// Caps the postgres_changes entries of one join; a longer list is refused before any entry is
// parsed or looked up in the catalog.
constexpr int maxBindingsPerJoin = 100;

// Shows only the filter's column, not its value; a binding without a filter leaves the brackets
// empty.
QString unableToSubscribe(const PostgresChangesBinding &b)
{
    return QStringLiteral("Unable to subscribe to changes with given parameters. Please check Realtime is enabled "
                          "for the given connect parameters: [schema: %1, table: %2, filters: [%3]]")
        .arg(b.schema(), b.table(), b.filter() ? b.filter()->column() : QString());
}

} // namespace

RealtimeSession::RealtimeSession(PhoenixMessage::Format format, Caller apiKeyCaller, const Jwt &jwt,
                                 TableCatalog &catalog, Send send, Close close)
    : m_format(format), m_apiKeyCaller(std::move(apiKeyCaller)), m_jwt(jwt), m_catalog(catalog),
      m_send(std::move(send)), m_close(std::move(close))
{
}

void RealtimeSession::handleText(const QByteArray &text, qint64 nowSeconds)
{
    const auto message = PhoenixMessage::decode(text);
    if (!message) {
        // Like a Phoenix server, a frame that is not a message ends the socket; the client
        // reconnects and joins again.
        m_close(1007, QStringLiteral("malformed frame"));
        return;
    }
    handle(*message, nowSeconds);
}

void RealtimeSession::handle(const PhoenixMessage &message, qint64 nowSeconds)
{
    // The reserved phoenix topic answers heartbeats with an empty ok reply and refuses every other
    // event without closing the socket.
    if (message.topic == phoenixTopic) {
        if (message.event == QLatin1String("heartbeat"))
            push(PhoenixMessage::reply(message, QStringLiteral("ok"), {}));
        else
            refuse(message, QStringLiteral("unmatched topic"));
        return;
    }
    if (message.event == QLatin1String("phx_join")) {
        join(message, nowSeconds);
        return;
    }
    if (!m_channels.contains(message.topic)) {
        refuse(message, QStringLiteral("unmatched topic"));
        return;
    }
    // Only joined topics reach here, so leave and updateToken always find their channel in
    // m_channels.
    if (message.event == QLatin1String("phx_leave"))
        leave(message);
    else if (message.event == QLatin1String("access_token"))
        updateToken(message, nowSeconds);
    else
        refuse(message, QStringLiteral("unsupported event"));
}

// An absent or null token falls back to the API key's caller. A non-empty string is verified as a
// JWT. An empty string or any other JSON type is an error. The caller's failure kinds then become
// the error texts clients see.
RealtimeSession::Identity RealtimeSession::identify(const QJsonValue &token, qint64 nowSeconds) const
{
    Identity identity;
    if (token.isString() && !token.toString().isEmpty())
        identity.caller = Caller::fromToken(token.toString().toUtf8(), m_jwt);
    else if (!token.isUndefined() && !token.isNull())
        identity.error = QStringLiteral("Invalid JWT: access_token must be a string");
    else
        identity.caller = m_apiKeyCaller;
    if (identity.error.isEmpty()) {
        switch (identity.caller.failure) {
        case Caller::Failure::None:
            break;
        case Caller::Failure::ExpiredToken:
            identity.error = QStringLiteral("Token has expired");
            break;
        case Caller::Failure::BadRole:
            identity.error = QStringLiteral("Invalid JWT: role is not allowed");
            break;
        default:
            identity.error = QStringLiteral("Invalid JWT: signature or format is not valid");
            break;
        }
    }
    // A missing or non-numeric exp gives 0, which means the channel never expires. The check is
    // <=, so exp 1000 is already expired at nowSeconds 1000.
    const QJsonValue exp = identity.caller.claims.value("exp");
    identity.expiresAt = exp.isDouble() ? static_cast<qint64>(exp.toDouble()) : 0;
    if (identity.error.isEmpty() && identity.expiresAt != 0 && identity.expiresAt <= nowSeconds)
        identity.error = QStringLiteral("Token has expired");
    return identity;
}

// Every check runs before m_channels is touched, so a refused join leaves an earlier channel on
// the same topic joined.
void RealtimeSession::join(const PhoenixMessage &message, qint64 nowSeconds)
{
    const auto topic = RealtimeTopic::parse(message.topic);
    if (!topic) {
        refuse(message, QStringLiteral("unmatched topic"));
        return;
    }
    const Identity identity = identify(message.payload.value("access_token"), nowSeconds);
    if (!identity.error.isEmpty()) {
        refuse(message, identity.error);
        return;
    }
    if (!topic->admits(identity.caller.userId)) {
        refuse(message, QStringLiteral("You may only join your own channels"));
        return;
    }
    const QJsonValue config = message.payload.value("config");
    const QJsonValue entries = config.toObject().value("postgres_changes");
    // config and its postgres_changes may each be absent, which gives a join with no bindings;
    // either one present with the wrong JSON type is refused.
    if ((!config.isUndefined() && !config.isObject()) || (!entries.isUndefined() && !entries.isArray())) {
        refuse(message, QStringLiteral("config.postgres_changes must be a list"));
        return;
    }
    if (entries.toArray().size() > maxBindingsPerJoin) {
        refuse(message, QStringLiteral("Too many postgres_changes subscriptions"));
        return;
    }

    QList<PostgresChangesBinding> bindings;
    for (const QJsonValue &entry : entries.toArray()) {
        QString error;
        // A non-object entry skips parsing and leaves error empty, which selects the generic
        // message below.
        auto binding =
            entry.isObject() ? PostgresChangesBinding::fromJoinConfig(entry.toObject(), &error) : std::nullopt;
        if (!binding) {
            refuse(message, error.isEmpty() ? QStringLiteral("postgres_changes entry must be an object") : error);
            return;
        }
        // Only a binding that names one concrete schema and table is checked against the catalog.
        // The table must exist, and a filter's column must be one of its columns. Wildcard or
        // empty tables pass unchecked.
        const bool specificTable = !binding->table().isEmpty() && binding->table() != QLatin1String("*")
            && binding->schema() != QLatin1String("*");
        if (specificTable) {
            const auto info = m_catalog.table(binding->schema(), binding->table());
            if (!info || (binding->filter() && !info->hasColumn(binding->filter()->column()))) {
                refuse(message, unableToSubscribe(*binding));
                return;
            }
        }
        bindings.append(*binding);
    }

    // A second join of a joined topic replaces the first, whose join_ref the client drops.
    if (const auto old = m_channels.find(message.topic); old != m_channels.end()) {
        PhoenixMessage closed;
        closed.joinRef = old->joinRef;
        closed.ref = old->joinRef;
        closed.topic = message.topic;
        closed.event = QStringLiteral("phx_close");
        m_channels.erase(old);
        push(closed);
    }

    RealtimeChannel channel;
    channel.topic = message.topic;
    channel.parsedTopic = *topic;
    // A join without a join_ref falls back to its ref, so later pushes on the channel still carry
    // a join reference.
    channel.joinRef = message.joinRef.isNull() ? message.ref : message.joinRef;
    channel.bindings = bindings;
    channel.caller = identity.caller;
    channel.expiresAt = identity.expiresAt;
    m_channels.insert(message.topic, channel);

    QJsonArray replyEntries;
    for (const auto &b : bindings)
        replyEntries.append(b.replyEntry());
    // The channel is stored before the ok reply, which lists each binding's reply entry in join
    // order.
    push(PhoenixMessage::reply(message, QStringLiteral("ok"), QJsonObject{{"postgres_changes", replyEntries}}));
    // Presence is not kept here; a client that asked for it starts from an empty state.
    if (config.toObject().value("presence").toObject().value("enabled").toBool()) {
        PhoenixMessage presence;
        presence.joinRef = channel.joinRef;
        presence.topic = message.topic;
        presence.event = QStringLiteral("presence_state");
        push(presence);
    }
    if (!bindings.isEmpty()) {
        PhoenixMessage system;
        system.joinRef = channel.joinRef;
        system.topic = message.topic;
        system.event = QStringLiteral("system");
        system.payload = QJsonObject{{"channel", topic->name()},
                                     {"extension", "postgres_changes"},
                                     {"message", "Subscribed to PostgreSQL"},
                                     {"status", "ok"}};
        push(system);
    }
}

// handle routes only joined topics here, so take always finds the channel; an ok reply comes
// first, then phx_close with the channel's join_ref.
void RealtimeSession::leave(const PhoenixMessage &message)
{
    const RealtimeChannel channel = m_channels.take(message.topic);
    push(PhoenixMessage::reply(message, QStringLiteral("ok"), {}));
    PhoenixMessage closed;
    closed.joinRef = channel.joinRef;
    closed.ref = channel.joinRef;
    closed.topic = message.topic;
    closed.event = QStringLiteral("phx_close");
    push(closed);
}

// Unlike a join, the update must carry a non-empty string and never falls back to the API key, and
// any failure closes the channel instead of only refusing the message. On success the bindings
// stay and only the caller and expiry change.
void RealtimeSession::updateToken(const PhoenixMessage &message, qint64 nowSeconds)
{
    const QJsonValue token = message.payload.value("access_token");
    if (!token.isString() || token.toString().isEmpty()) {
        shutChannel(message.topic, QStringLiteral("Invalid JWT: access_token must be a non-empty string"));
        return;
    }
    const Identity identity = identify(token, nowSeconds);
    if (!identity.error.isEmpty()) {
        shutChannel(message.topic, identity.error);
        return;
    }
    // operator[] cannot insert here, because handle only routes joined topics to this method.
    RealtimeChannel &channel = m_channels[message.topic];
    if (!channel.parsedTopic.admits(identity.caller.userId)) {
        shutChannel(message.topic, QStringLiteral("You may only join your own channels"));
        return;
    }
    channel.caller = identity.caller;
    channel.expiresAt = identity.expiresAt;
}

void RealtimeSession::refuse(const PhoenixMessage &message, const QString &reason)
{
    push(PhoenixMessage::reply(message, QStringLiteral("error"), QJsonObject{{"reason", reason}}));
}

void RealtimeSession::shutChannel(const QString &topic, const QString &reason)
{
    // An unknown topic is ignored, so callers need not check first.
    const auto it = m_channels.find(topic);
    if (it == m_channels.end())
        return;
    // Copied before erase, which destroys the entry the iterator points at.
    const QJsonValue joinRef = it->joinRef;
    const QString name = it->parsedTopic.name();
    m_channels.erase(it);

    PhoenixMessage system;
    system.joinRef = joinRef;
    system.topic = topic;
    system.event = QStringLiteral("system");
    system.payload = QJsonObject{{"channel", name}, {"extension", "system"}, {"message", reason}, {"status", "error"}};
    push(system);
    PhoenixMessage closed;
    closed.joinRef = joinRef;
    closed.ref = joinRef;
    closed.topic = topic;
    closed.event = QStringLiteral("phx_close");
    push(closed);
}

void RealtimeSession::expireTokens(qint64 nowSeconds)
{
    // Topics are collected first because shutChannel erases from m_channels, which would break the
    // loop over it.
    QStringList expired;
    for (const auto &channel : std::as_const(m_channels)) {
        if (channel.expiresAt != 0 && channel.expiresAt <= nowSeconds)
            expired.append(channel.topic);
    }
    for (const QString &topic : expired)
        shutChannel(topic, QStringLiteral("Token has expired"));
}

// Sends no system message, only phx_error with the join_ref as ref; an unknown topic is ignored.
void RealtimeSession::failChannel(const QString &topic)
{
    const auto it = m_channels.find(topic);
    if (it == m_channels.end())
        return;
    PhoenixMessage error;
    error.joinRef = it->joinRef;
    error.ref = it->joinRef;
    error.topic = topic;
    error.event = QStringLiteral("phx_error");
    m_channels.erase(it);
    push(error);
}

// A delete carries only the row's key, so only a filter on a key column can judge it; a filter
// on any other column would answer questions about values the subscriber may never have seen.
bool RealtimeSession::filterMatches(const ChangeFilter &filter, const RealtimeChange &change, const TableInfo &table)
{
    const QString type = table.columnType(filter.column());
    if (change.eventType != QLatin1String("DELETE"))
        return filter.matches(change.record, type);
    // For a table keyed by id, a delete passes a filter on id when the old key matches, and fails
    // every filter on another column.
    return table.primaryKey.contains(filter.column()) && filter.matches(table.keyOf(change.oldRecord), type);
}

// Each channel yields at most one match, holding the distinct ids of every binding whose table,
// event and optional filter accept the change. Channels with no such binding are left out.
QList<RealtimeSession::Match> RealtimeSession::match(const RealtimeChange &change, const TableInfo &table) const
{
    QList<Match> matches;
    for (const auto &channel : m_channels) {
        Match m{channel.topic, {}};
        for (const auto &b : channel.bindings) {
            if (!b.coversTable(change.schema, change.table) || !b.coversEvent(change.eventType))
                continue;
            if (b.filter() && !filterMatches(*b.filter(), change, table))
                continue;
            if (!m.bindingIds.contains(b.id()))
                m.bindingIds.append(b.id());
        }
        if (!m.bindingIds.isEmpty())
            matches.append(m);
    }
    return matches;
}

// Points into m_channels and is valid only until the map next changes, for example through a join,
// leave or close.
const RealtimeChannel *RealtimeSession::channel(const QString &topic) const
{
    const auto it = m_channels.find(topic);
    return it == m_channels.end() ? nullptr : &*it;
}

QJsonObject RealtimeSession::changePayload(const QList<qint64> &bindingIds, const RealtimeChange &change,
                                           const TableInfo &table)
{
    // Inserts carry only new data, deletes only old data, and updates both. For an UPDATE of
    // {id:1,title:"b"} keyed by id, new and record are the full row, while old and old_record are
    // {id:1}. An INSERT has old {} and no old_record.
    const bool hasNew = change.eventType != QLatin1String("DELETE");
    const bool hasOld = change.eventType != QLatin1String("INSERT");
    // An old row carries its primary key only, as with the database's default replica identity.
    const QJsonObject oldKey = hasOld ? table.keyOf(change.oldRecord) : QJsonObject{};
    QJsonObject data{{"schema", change.schema},
                     {"table", change.table},
                     {"commit_timestamp", change.commitTimestamp},
                     {"type", change.eventType},
                     {"eventType", change.eventType},
                     {"columns", table.columnsJson()},
                     {"new", hasNew ? change.record : QJsonObject{}},
                     {"old", oldKey},
                     {"errors", QJsonValue::Null}};
    if (hasNew)
        data.insert("record", change.record);
    if (hasOld)
        data.insert("old_record", oldKey);
    QJsonArray ids;
    for (qint64 id : bindingIds)
        ids.append(id);
    return QJsonObject{{"ids", ids}, {"data", data}};
}

void RealtimeSession::sendChange(const QString &topic, const QList<qint64> &bindingIds, const RealtimeChange &change,
                                 const TableInfo &table)
{
    const RealtimeChannel *ch = channel(topic);
    // A topic closed since match ran is skipped without a message.
    if (!ch)
        return;
    PhoenixMessage event;
    event.joinRef = ch->joinRef;
    event.topic = topic;
    event.event = QStringLiteral("postgres_changes");
    event.payload = changePayload(bindingIds, change, table);
    push(event);
}

void RealtimeSession::push(const PhoenixMessage &message)
{
    // Each frame is encoded in the format given at construction.
    m_send(message.encode(m_format));
}
