#include "RealtimeModule.h"

#include "GatewayServer.h"
#include "RealtimeHub.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>

RealtimeModule::RealtimeModule(const GatewayServer &server)
{
    m_hub = new RealtimeHub(server.settings());
    m_hub->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("realtime"));
    m_thread.start();
    QMetaObject::invokeMethod(m_hub, [hub = m_hub] { hub->start(); }, Qt::QueuedConnection);
}

RealtimeModule::~RealtimeModule()
{
    // The hub's sockets and database connections belong to its thread: end them there.
    QMetaObject::invokeMethod(m_hub, [hub = m_hub] { delete hub; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void RealtimeModule::registerRoutes(QHttpServer &server)
{
    // The websocket upgrade happens only for a matched route whose handler answers nothing.
    server.route(QStringLiteral("/realtime/v1/websocket"),
                 [](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                     if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                         responder.write(QByteArray(R"({"message":"websocket upgrade required"})"),
                                         "application/json", QHttpServerResponder::StatusCode::UpgradeRequired);
                 });
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this, &server] { takeSockets(server); });
}

void RealtimeModule::takeSockets(QHttpServer &server)
{
    while (server.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> pending = server.nextPendingWebSocketConnection();
        if (!pending)
            continue;
        QWebSocket *socket = pending.release();
        socket->setParent(nullptr);
        socket->moveToThread(&m_thread);
        QMetaObject::invokeMethod(m_hub, [hub = m_hub, socket] { hub->adopt(socket); }, Qt::QueuedConnection);
    }
}
