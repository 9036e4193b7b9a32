#pragma once

#include "Caller.h"
#include "DatabaseConnections.h"
#include "GatewayModule.h"
#include "GatewaySettings.h"
#include "HttpReply.h"
#include "Jwt.h"

#include <QHttpServer>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The gateway: one HTTP server on loopback serving the backend's protocols. Requests whose
// path starts with a registered prefix go to that prefix's handler; modules may add routes.
class GatewayServer : public QObject {
    Q_OBJECT
public:
    using PrefixHandler = std::function<HttpReply(const QHttpServerRequest &request, const QString &subPath)>;

    explicit GatewayServer(GatewaySettings settings, QObject *parent = nullptr);
    ~GatewayServer() override;

    // Listens on 127.0.0.1 at the settings' port; false when the port is taken.
    bool listen();
    quint16 port() const { return m_port; }

    QHttpServer &httpServer() { return m_http; }
    const GatewaySettings &settings() const { return m_settings; }
    const Jwt &jwt() const { return m_jwt; }
    const DatabaseConnections &database() const { return m_database; }
    Caller identify(const QHttpServerRequest &request, bool requireApiKey = true) const;

    void addModule(std::unique_ptr<GatewayModule> module);
    // subPath is the decoded path after the prefix (no leading slash).
    void addPrefixHandler(const QString &prefix, PrefixHandler handler);

private:
    void dispatch(const QHttpServerRequest &request, QHttpServerResponder &&responder);

    GatewaySettings m_settings;
    Jwt m_jwt;
    DatabaseConnections m_database;
    QHttpServer m_http;
    quint16 m_port = 0;
    std::vector<std::unique_ptr<GatewayModule>> m_modules;
    std::vector<std::pair<QString, PrefixHandler>> m_prefixes;
};
