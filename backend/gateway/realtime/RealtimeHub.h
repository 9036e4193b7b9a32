#pragma once

#include "ChangeFeed.h"
#include "DatabaseConnections.h"
#include "GatewaySettings.h"
#include "Jwt.h"
#include "PgTableCatalog.h"
#include "VisibilityChecker.h"

#include <QList>
#include <QObject>
#include <QTimer>

class QWebSocket;
class RealtimeConnection;

// The realtime server: it owns the client sockets, follows the change feed and
// sends each change to the channels that subscribed to it and may see the row.
class RealtimeHub : public QObject {
    Q_OBJECT
public:
    explicit RealtimeHub(GatewaySettings settings, QObject *parent = nullptr);
    ~RealtimeHub() override;

    // Starts following the change feed.
    void start();
    // Takes over a socket, or closes it when its address,
    // API key or protocol version is not acceptable.
    void adopt(QWebSocket *socket);

    int connectionCount() const { return static_cast<int>(m_connections.size()); }

private:
    void deliver(const QList<RealtimeChange> &changes);
    void drop(RealtimeConnection *connection);

    GatewaySettings m_settings;
    Jwt m_jwt;
    DatabaseConnections m_database;
    PgTableCatalog m_catalog;
    VisibilityChecker m_visibility;
    ChangeFeed *m_feed = nullptr;
    QList<RealtimeConnection *> m_connections;
    QTimer m_expiryTimer;
};
