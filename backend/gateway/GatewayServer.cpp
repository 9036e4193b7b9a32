/*
 * Runs the gateway's HTTP server and routes its requests. Routes that modules register on the
 * QHttpServer are tried first, and anything they leave unmatched reaches dispatch through the
 * missing handler. dispatch compares the decoded path with the REST, auth and storage prefixes in
 * registration order and sends the handler's reply. Any exception that escapes a handler becomes a
 * 500.
 */
#include "GatewayServer.h"

#include "AuthHandler.h"
#include "RestHandler.h"
#include "StorageHandler.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGateway, "zelvor.gateway")

GatewayServer::GatewayServer(GatewaySettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_jwt(m_settings.jwtSecret), m_database(m_settings)
{
    // Each handler is held by a shared_ptr captured in its lambda, so it lives as long as the
    // stored std::function.
    auto rest = std::make_shared<RestHandler>(*this);
    addPrefixHandler(QStringLiteral("/rest/v1"), [rest](const QHttpServerRequest &request, const QString &subPath) {
        return rest->handle(request, subPath);
    });
    auto auth = std::make_shared<AuthHandler>(*this);
    addPrefixHandler(QStringLiteral("/auth/v1"), [auth](const QHttpServerRequest &request, const QString &subPath) {
        return auth->handle(request, subPath);
    });
    auto storage = std::make_shared<StorageHandler>(*this);
    addPrefixHandler(QStringLiteral("/storage/v1"),
                     [storage](const QHttpServerRequest &request, const QString &subPath) {
                         return storage->handle(request, subPath);
                     });
    m_http.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        dispatch(request, std::move(responder));
    });
}

GatewayServer::~GatewayServer() = default;

bool GatewayServer::listen()
{
    // QHttpServer::listen returns 0 when it cannot bind, and that 0 is kept as the port.
    m_port = m_http.listen(QHostAddress::LocalHost, m_settings.port);
    if (m_port == 0)
        qCWarning(lcGateway) << "cannot listen on 127.0.0.1 port" << m_settings.port;
    return m_port != 0;
}

Caller GatewayServer::identify(const QHttpServerRequest &request, bool requireApiKey) const
{
    return Caller::identify(request, m_settings, m_jwt, requireApiKey);
}

void GatewayServer::addModule(std::unique_ptr<GatewayModule> module)
{
    // Routes are registered immediately, before the module is stored.
    module->registerRoutes(m_http);
    m_modules.push_back(std::move(module));
}

void GatewayServer::addPrefixHandler(const QString &prefix, PrefixHandler handler)
{
    m_prefixes.emplace_back(prefix, std::move(handler));
}

void GatewayServer::dispatch(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QString path = request.url().path(QUrl::FullyDecoded);
    for (const auto &[prefix, handler] : m_prefixes) {
        // The slash check keeps "/rest/v10" from matching "/rest/v1".
        if (path == prefix || path.startsWith(prefix + QLatin1Char('/'))) {
            // "/auth/v1/token" gives "token". The bare prefix gives an empty sub-path, since mid
            // past the end is empty.
            const QString subPath = path.mid(prefix.size() + 1);
            HttpReply reply;
            try {
                reply = handler(request, subPath);
            } catch (const std::exception &e) {
                qCWarning(lcGateway) << "request failed:" << request.method() << path << e.what();
                reply = HttpReply::json(500, QJsonDocument(QJsonObject{{"message", "Internal server error"}}));
            }
            reply.send(request, responder);
            return;
        }
    }
    // A path under no prefix gets a 404 that names the path.
    HttpReply::json(404, QJsonDocument(QJsonObject{{"message", "no route for " + path}})).send(request, responder);
}
