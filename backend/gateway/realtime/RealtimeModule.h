#pragma once

#include "GatewayModule.h"

#include <QObject>

#include <memory>

class GatewayServer;
class RealtimeHub;

// The realtime change feed at /realtime/v1/websocket.
class RealtimeModule : public QObject, public GatewayModule {
    Q_OBJECT
public:
    explicit RealtimeModule(const GatewayServer &server);
    ~RealtimeModule() override;

    void registerRoutes(QHttpServer &server) override;

private:
    void takeSockets(QHttpServer &server);

    // Sockets stay on the server's thread: a websocket's TCP connection cannot follow it to
    // another one.
    std::unique_ptr<RealtimeHub> m_hub;
};
