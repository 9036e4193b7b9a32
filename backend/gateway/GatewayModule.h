#pragma once

class QHttpServer;

// A part of the gateway that serves its own paths (realtime, the web application's api).
// Routes added here are matched before the built-in REST, auth and storage prefixes.
class GatewayModule {
public:
    virtual ~GatewayModule() = default;
    virtual void registerRoutes(QHttpServer &server) = 0;
};
