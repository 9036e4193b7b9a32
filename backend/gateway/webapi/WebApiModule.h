#pragma once

#include "GatewayModule.h"
#include "HttpReply.h"

#include <QHash>
#include <QString>

#include <functional>

class GatewayServer;
class QHttpServerRequest;
class WebApiRequest;

// The web application's endpoints under /api: device tokens, notifications, completion actors,
// invitations and team administration. Each call is authorised by the caller's session token.
class WebApiModule : public GatewayModule {
public:
    explicit WebApiModule(GatewayServer &server);
    void registerRoutes(QHttpServer &server) override;

    using Endpoint = std::function<HttpReply(const WebApiRequest &request)>;

    HttpReply handle(const QHttpServerRequest &request, const QString &subPath);

    static HttpReply ok(const QJsonObject &body);
    static HttpReply error(int status, const QString &message);

private:
    void add(const char *method, const QString &path, Endpoint endpoint);

    GatewayServer &m_server;
    QHash<QString, QHash<QString, Endpoint>> m_endpoints; // path -> method -> endpoint
};
