#pragma once

#include "RealtimeChange.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>

class DatabaseConnections;
struct GatewaySettings;

// Follows realtime.changes: LISTENs on "zelvor_realtime" over a connection of its own (the
// notification carries only a change id, so rows of any size arrive whole), reads the new
// rows in id order and hands them on in batches. A slow poll covers notifications lost
// while the listening connection was down. Old rows are pruned.
class ChangeFeed : public QObject {
    Q_OBJECT
public:
    ChangeFeed(const GatewaySettings &settings, const DatabaseConnections &database, QObject *parent = nullptr);
    ~ChangeFeed() override;

    // Starts after the newest change already stored: subscribers get changes from now on.
    void start();

    static constexpr int batchSize = 500;
    static constexpr int maxGaps = 10000;
    static constexpr qint64 gapPatienceMs = 30 * 1000;

signals:
    void changesArrived(const QList<RealtimeChange> &changes);

private:
    void listen();
    void scheduleFetch();
    void fetch();
    void prune();
    QList<RealtimeChange> read(const QString &condition, const QVariant &value);
    void noteGaps(const QList<RealtimeChange> &changes);
    QList<RealtimeChange> lateChanges();

    const GatewaySettings &m_settings;
    const DatabaseConnections &m_database;
    QString m_listenerName;
    qint64 m_lastId = -1;
    bool m_fetchScheduled = false;
    // Ids skipped over by a read: a transaction that took its id earlier may commit later.
    QMap<qint64, qint64> m_gaps; // id -> when first missed (ms since epoch)
    QTimer m_pollTimer;
    QTimer m_pruneTimer;
};
