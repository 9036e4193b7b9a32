#pragma once

#include "GatewayModule.h"
#include "GatewaySettings.h"

#include <QObject>
#include <QThread>

class GatewayServer;
class RealtimeHub;

// The realtime change feed at /realtime/v1/websocket. Sockets are handed to a hub on a thread
// of its own, so database checks for change events never hold up other requests.
class RealtimeModule : public QObject, public GatewayModule {
    Q_OBJECT
public:
    explicit RealtimeModule(const GatewayServer &server);
    ~RealtimeModule() override;

    void registerRoutes(QHttpServer &server) override;

private:
    void takeSockets(QHttpServer &server);

    QThread m_thread;
    RealtimeHub *m_hub = nullptr;
};
