/*
 * Wires the realtime hub into the HTTP server. The constructor builds the hub from the server's
 * settings and starts it at once. registerRoutes adds the websocket route and a handler for new
 * websocket connections. takeSockets then passes each pending socket to the hub.
 */
#include "RealtimeModule.h"

#include "GatewayServer.h"
#include "RealtimeHub.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>

RealtimeModule::RealtimeModule(const GatewayServer &server) : m_hub(std::make_unique<RealtimeHub>(server.settings()))
{
    m_hub->start();
}

RealtimeModule::~RealtimeModule() = default;

void RealtimeModule::registerRoutes(QHttpServer &server)
{
    // The websocket upgrade happens only for a matched route whose handler answers nothing.
    server.route(QStringLiteral("/realtime/v1/websocket"),
                 [](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                     // A request without an Upgrade: websocket header gets a 426 JSON answer. An
                     // upgrade request gets no answer, so the server may upgrade it.
                     if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                         responder.write(QByteArray(R"({"message":"websocket upgrade required"})"), "application/json",
                                         QHttpServerResponder::StatusCode::UpgradeRequired);
                 });
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this, &server] { takeSockets(server); });
}

void RealtimeModule::takeSockets(QHttpServer &server)
{
    // Drains the whole queue, so one signal that covers several sockets leaves none waiting.
    while (server.hasPendingWebSocketConnections()) {
        if (std::unique_ptr<QWebSocket> socket = server.nextPendingWebSocketConnection())
            m_hub->adopt(socket.release());
    }
}
