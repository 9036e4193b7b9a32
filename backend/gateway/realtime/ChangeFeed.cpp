/*
 * Follows the realtime.changes table and emits its new rows in id order through changesArrived.
 * start opens a separate listening connection subscribed to a notification channel, and each burst
 * of notifications is collapsed by scheduleFetch into one fetch; a poll timer also calls fetch,
 * every second when listening works and every 100 ms when it does not. The first fetch only
 * records the highest stored id. Later fetches first retry ids remembered as gaps, then read
 * batches after m_lastId until a short batch comes back. A separate timer deletes old rows, and
 * any read or prune failure discards the admin connection.
 */
#include "ChangeFeed.h"

#include "DatabaseConnections.h"
#include "GatewaySettings.h"
#include "RoleTransaction.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

namespace {

const QString channelName = QStringLiteral("zelvor_realtime");
// With notifications working the poll is only a backstop; without them the 100 ms poll is the only
// thing that triggers a read.
constexpr int listeningPollMs = 1000;
constexpr int fallbackPollMs = 100;
constexpr int pruneEveryMs = 60 * 1000;

// A SQL NULL column gives an empty object, and so does text that fails to parse as JSON or parses
// to something other than an object.
QJsonObject objectFrom(const QVariant &jsonText)
{
    if (jsonText.isNull())
        return {};
    return QJsonDocument::fromJson(jsonText.toString().toUtf8()).object();
}

} // namespace

ChangeFeed::ChangeFeed(const GatewaySettings &settings, const DatabaseConnections &database, QObject *parent)
    : QObject(parent), m_settings(settings), m_database(database),
      m_listenerName(QStringLiteral("zelvor-realtime-listener-%1").arg(reinterpret_cast<quintptr>(this)))
{
    connect(&m_pollTimer, &QTimer::timeout, this, &ChangeFeed::fetch);
    connect(&m_pruneTimer, &QTimer::timeout, this, &ChangeFeed::prune);
}

ChangeFeed::~ChangeFeed()
{
    // The handle returned by database() is a temporary destroyed at the end of the close
    // statement, so removeDatabase runs with no copy of the connection left alive.
    if (QSqlDatabase::contains(m_listenerName)) {
        QSqlDatabase::database(m_listenerName, false).close();
        QSqlDatabase::removeDatabase(m_listenerName);
    }
}

void ChangeFeed::start()
{
    // listen comes first so that notifications raised during the first fetch are not lost; that
    // first fetch only records the current maximum id.
    listen();
    fetch();
    m_pruneTimer.start(pruneEveryMs);
}

void ChangeFeed::listen()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_listenerName);
    db.setHostName(m_settings.pgSocketDir);
    db.setPort(m_settings.pgPort);
    db.setDatabaseName(m_settings.pgDatabase);
    db.setUserName(m_settings.pgAdminUser);
    db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=zelvor-gateway-realtime"));
    // If either opening the connection or subscribing fails, listening is false and the feed falls
    // back to the fast poll.
    const bool listening = db.open() && db.driver()->subscribeToNotification(channelName);
    if (listening) {
        connect(db.driver(), &QSqlDriver::notification, this, [this](const QString &name) {
            if (name == channelName)
                scheduleFetch();
        });
    } else {
        qCWarning(lcRealtime) << "cannot listen for changes, polling instead:" << db.lastError().text();
    }
    m_pollTimer.start(listening ? listeningPollMs : fallbackPollMs);
}

// A burst of notifications becomes one read of every new row.
void ChangeFeed::scheduleFetch()
{
    // Notifications delivered in one event-loop pass, for example five inserts committed together,
    // produce a single fetch, because the zero-delay timer runs only after the current events are
    // handled.
    if (m_fetchScheduled)
        return;
    m_fetchScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fetchScheduled = false;
        fetch();
    });
}

QList<RealtimeChange> ChangeFeed::read(const QString &condition, const QVariant &value)
{
    // The condition is one of the two fixed literals in this file, and its single parameter is
    // bound to the "?" rather than pasted into the SQL; the row count is capped at batchSize.
    QSqlQuery q = RoleTransaction::run(
        m_database.connection(DatabaseConnections::Kind::Admin),
        QStringLiteral("select id, schema_name, table_name, event_type, record::text, old_record::text, "
                       "to_char(commit_timestamp at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') "
                       "from realtime.changes where %1 order by id limit %2")
            .arg(condition)
            .arg(batchSize),
        {value});
    QList<RealtimeChange> changes;
    while (q.next()) {
        RealtimeChange c;
        c.id = q.value(0).toLongLong();
        c.schema = q.value(1).toString();
        c.table = q.value(2).toString();
        c.eventType = q.value(3).toString();
        c.record = objectFrom(q.value(4));
        c.oldRecord = objectFrom(q.value(5));
        c.commitTimestamp = q.value(6).toString();
        changes.append(c);
    }
    return changes;
}

// Any ids between the expected next id and a row's id are recorded as gaps. For example, with
// m_lastId 10 and rows 11 and 14, ids 12 and 13 are recorded with the current time. Rows must
// arrive in ascending id order, as read returns them. Once m_gaps holds maxGaps ids, no further
// ids are added.
void ChangeFeed::noteGaps(const QList<RealtimeChange> &changes)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 expected = m_lastId + 1;
    for (const auto &c : changes) {
        for (qint64 id = expected; id < c.id && m_gaps.size() < maxGaps; ++id)
            m_gaps.insert(id, now);
        expected = c.id + 1;
    }
}

QList<RealtimeChange> ChangeFeed::lateChanges()
{
    if (m_gaps.isEmpty())
        return {};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Gaps older than gapPatienceMs are given up; erase returns the following iterator, so the
    // loop never advances twice.
    for (auto it = m_gaps.begin(); it != m_gaps.end();)
        it = now - it.value() > gapPatienceMs ? m_gaps.erase(it) : std::next(it);
    QStringList ids;
    for (auto it = m_gaps.cbegin(); it != m_gaps.cend(); ++it)
        ids.append(QString::number(it.key()));
    if (ids.isEmpty())
        return {};
    const QList<RealtimeChange> late =
        read(QStringLiteral("id = any(?::bigint[])"), QStringLiteral("{%1}").arg(ids.join(QLatin1Char(','))));
    for (const auto &c : late)
        m_gaps.remove(c.id);
    return late;
}

void ChangeFeed::fetch()
{
    try {
        // m_lastId is negative only before the first fetch. That call records the current maximum
        // id (0 for an empty table) and emits nothing, so subscribers receive only later changes.
        if (m_lastId < 0) {
            QSqlQuery q = RoleTransaction::run(m_database.connection(DatabaseConnections::Kind::Admin),
                                               QStringLiteral("select coalesce(max(id), 0) from realtime.changes"), {});
            m_lastId = q.next() ? q.value(0).toLongLong() : 0;
            return;
        }
        // Late rows are emitted before the new batch, so across calls the emitted ids are not
        // strictly increasing.
        if (const auto late = lateChanges(); !late.isEmpty())
            emit changesArrived(late);
        for (;;) {
            const QList<RealtimeChange> changes = read(QStringLiteral("id > ?"), m_lastId);
            if (changes.isEmpty())
                return;
            // noteGaps must run before m_lastId moves, because it starts counting from the old
            // value.
            noteGaps(changes);
            m_lastId = changes.last().id;
            emit changesArrived(changes);
            // A full batch means more rows may be waiting, so the loop reads again at once.
            if (changes.size() < batchSize)
                return;
        }
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "reading realtime changes failed:" << e.what();
        // If a batch throws partway through the loop, m_lastId keeps the id of the last batch
        // already emitted.
        m_database.discard(DatabaseConnections::Kind::Admin);
    }
}

void ChangeFeed::prune()
{
    try {
        // Rows are kept for ten minutes by commit time, well beyond the 30-second wait for gaps to
        // fill.
        RoleTransaction::run(
            m_database.connection(DatabaseConnections::Kind::Admin),
            QStringLiteral("delete from realtime.changes where commit_timestamp < now() - interval '10 minutes'"), {});
    } catch (const std::exception &e) {
        qCWarning(lcRealtime) << "pruning realtime changes failed:" << e.what();
        m_database.discard(DatabaseConnections::Kind::Admin);
    }
}
