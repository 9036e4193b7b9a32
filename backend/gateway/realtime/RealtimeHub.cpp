/*
 * Accepts realtime websockets and fans change batches out to them. adopt checks the path, the API
 * key (query or header) against the two configured keys, the protocol version, and that the key
 * decodes as a token. A failed check closes the socket with a policy-violation code; otherwise the
 * socket is wrapped in a RealtimeConnection. start creates the ChangeFeed, whose batches go to
 * deliver, and a timer that expires tokens every five seconds. deliver matches each change against
 * every connection's channels, checks row visibility in one call per caller and table, and sends
 * only rows that check returned.
 */
#include "RealtimeHub.h"

#include "RealtimeConnection.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

#include <map>

Q_LOGGING_CATEGORY(lcRealtime, "zelvor.gateway.realtime")

namespace {

const QString socketPath = QStringLiteral("/realtime/v1/websocket");
constexpr int expiryCheckMs = 5000;

// Changes for one subscriber identity and table, checked against the database together.
struct VisibilityGroup {
    Caller caller;
    const TableInfo *table = nullptr;
    QList<QJsonObject> rows;
    // Row indices the check allowed; nullopt before the check runs and when the check failed.
    std::optional<QSet<qsizetype>> visible;
};

struct Delivery {
    RealtimeConnection *connection;
    QString topic;
    QList<qint64> bindingIds;
    qsizetype changeIndex;
    QString groupKey;        // empty for deletes, which carry only the key and need no check
    qsizetype rowIndex = -1; // the change's place in its group's rows
};

} // namespace

RealtimeHub::RealtimeHub(GatewaySettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_jwt(m_settings.jwtSecret), m_database(m_settings),
      m_catalog(m_database), m_visibility(m_database), m_expiryTimer(this)
{
    connect(&m_expiryTimer, &QTimer::timeout, this, [this] {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (RealtimeConnection *c : std::as_const(m_connections))
            c->session().expireTokens(now);
    });
}

RealtimeHub::~RealtimeHub()
{
    // Connections are deleted before the feed and before both database connections are discarded.
    qDeleteAll(m_connections);
    m_connections.clear();
    delete m_feed;
    m_database.discard(DatabaseConnections::Kind::Admin);
    m_database.discard(DatabaseConnections::Kind::Authenticator);
}

void RealtimeHub::start()
{
    // The feed has no parent, so the destructor deletes it explicitly.
    m_feed = new ChangeFeed(m_settings, m_database);
    connect(m_feed, &ChangeFeed::changesArrived, this, &RealtimeHub::deliver);
    m_feed->start();
    m_expiryTimer.start(expiryCheckMs);
}

void RealtimeHub::adopt(QWebSocket *socket)
{
    socket->setParent(this);
    const QUrl url = socket->requestUrl();
    const QUrlQuery query(url);
    // The apikey query parameter takes precedence; the header is read only when the parameter is
    // empty.
    QByteArray apiKey = query.queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8();
    if (apiKey.isEmpty())
        apiKey = socket->request().rawHeader("apikey");
    const auto format = PhoenixMessage::formatForVsn(query.queryItemValue(QStringLiteral("vsn")));

    QString refusal;
    if (url.path() != socketPath)
        refusal = QStringLiteral("unknown path");
    else if (apiKey.isEmpty()
             || (apiKey != m_settings.anonKey.toUtf8() && apiKey != m_settings.serviceRoleKey.toUtf8()))
        refusal = QStringLiteral("Invalid API key");
    else if (!format)
        refusal = QStringLiteral("unsupported protocol version");
    // The key is decoded only after the other checks pass; a configured key that fails to decode
    // is still refused.
    const Caller apiKeyCaller = refusal.isEmpty() ? Caller::fromToken(apiKey, m_jwt) : Caller{};
    if (refusal.isEmpty() && !apiKeyCaller.ok())
        refusal = QStringLiteral("Invalid API key");
    if (!refusal.isEmpty()) {
        qCInfo(lcRealtime) << "refused realtime socket:" << refusal;
        // The refused socket deletes itself once the close completes; until then it stays parented
        // to the hub.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, refusal);
        return;
    }

    auto *connection = new RealtimeConnection(socket, *format, apiKeyCaller, m_jwt, m_catalog, this);
    connect(connection, &RealtimeConnection::finished, this, &RealtimeHub::drop);
    m_connections.append(connection);
}

void RealtimeHub::drop(RealtimeConnection *connection)
{
    // removeOne ignores a second finished for the same connection; deleteLater is used because the
    // call comes from the socket's own signal.
    if (m_connections.removeOne(connection))
        connection->deleteLater();
}

void RealtimeHub::deliver(const QList<RealtimeChange> &changes)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Expiry runs here too, with the same clock reading for every connection, so this batch is
    // matched against current token state.
    for (RealtimeConnection *c : std::as_const(m_connections))
        c->session().expireTokens(now);

    std::map<QString, TableInfo> tables; // node-based: groups keep pointers into it
    QHash<QString, VisibilityGroup> groups;
    QList<Delivery> deliveries;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const RealtimeChange &change = changes[i];
        const QString tableKey = change.schema + QLatin1Char('.') + change.table;
        // Each table is looked up once per batch, and changes to a table the catalog cannot
        // describe are skipped for every subscriber.
        if (!tables.contains(tableKey)) {
            const auto info = m_catalog.table(change.schema, change.table);
            if (!info)
                continue;
            tables.emplace(tableKey, *info);
        }
        const TableInfo &table = tables.at(tableKey);
        for (RealtimeConnection *c : std::as_const(m_connections)) {
            for (const auto &m : c->session().match(change, table)) {
                Delivery d{c, m.topic, m.bindingIds, i, {}};
                const Caller &caller = c->session().channel(m.topic)->caller;
                if (change.eventType == QLatin1String("DELETE")) {
                    // A delete has no new record to check, so it passes only if the caller's role
                    // may read some row of the table.
                    if (!m_visibility.mayReadAnyRow(caller.role, table))
                        continue;
                } else {
                    // Role, token and table form the key, so channels with identical credentials
                    // on the same table share one visibility query. Each delivery appends its own
                    // copy of the row, and rowIndex points at that copy.
                    d.groupKey =
                        caller.role + QLatin1Char('|') + QString::fromUtf8(caller.token) + QLatin1Char('|') + tableKey;
                    VisibilityGroup &g = groups[d.groupKey];
                    g.caller = caller;
                    g.table = &table;
                    d.rowIndex = g.rows.size();
                    g.rows.append(change.record);
                }
                deliveries.append(d);
            }
        }
    }
    for (auto &g : groups)
        g.visible = m_visibility.visibleRows(g.caller, *g.table, g.rows);
    for (const Delivery &d : deliveries) {
        const RealtimeChange &change = changes[d.changeIndex];
        const TableInfo &table = tables.at(change.schema + QLatin1Char('.') + change.table);
        if (!d.groupKey.isEmpty()) {
            const auto &visible = groups[d.groupKey].visible;
            if (!visible) {
                // Unchecked rows are not sent; the subscriber learns it may have missed some.
                d.connection->session().failChannel(d.topic);
                continue;
            }
            if (!visible->contains(d.rowIndex))
                continue;
        }
        // deliveries was built in change order, so each channel receives its changes in the order
        // the batch listed them.
        d.connection->session().sendChange(d.topic, d.bindingIds, change, table);
    }
}
