/*
 * Routes every request under /api to one endpoint function. The constructor fills a table keyed by
 * sub-path and then HTTP method, and installs a single prefix handler on the GatewayServer. handle
 * looks the request up, builds a WebApiRequest, which checks the session, and calls the endpoint.
 * Refusals thrown as WebApiError and database failures thrown as SqlError both become JSON error
 * replies, and ok and error give every endpoint the same reply shape.
 */
#include "WebApiModule.h"

#include "CompletionActorsEndpoint.h"
#include "DeviceTokenEndpoint.h"
#include "ExternalInviteEndpoints.h"
#include "GatewayServer.h"
#include "MemberInviteEndpoints.h"
#include "NotifyEndpoint.h"
#include "SqlError.h"
#include "TeamEndpoints.h"
#include "WebApiError.h"
#include "WebApiRequest.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QLoggingCategory>

// The category for the SQL failures that handle logs.
Q_LOGGING_CATEGORY(lcWebApi, "zelvor.gateway.webapi")

namespace {

// Any method not listed maps to "OTHER", which no route registers, so such a request always ends
// in 405.
QString methodName(const QHttpServerRequest &request)
{
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

} // namespace

WebApiModule::WebApiModule(GatewayServer &server) : m_server(server)
{
    add("POST", "device-token", &DeviceTokenEndpoint::registerToken);
    add("DELETE", "device-token", &DeviceTokenEndpoint::unregisterToken);
    add("POST", "notify", &NotifyEndpoint::notify);
    add("POST", "task-completion-actors", &CompletionActorsEndpoint::actors);
    add("POST", "invite", &MemberInviteEndpoints::invite);
    add("POST", "invite/resend", &MemberInviteEndpoints::resend);
    add("POST", "invite/external", &ExternalInviteEndpoints::invite);
    add("GET", "invite/external/list", &ExternalInviteEndpoints::list);
    add("GET", "invite/external/profiles", &ExternalInviteEndpoints::profiles);
    add("GET", "invite/external/inviting-organizations", &ExternalInviteEndpoints::invitingOrganizations);
    add("POST", "invite/external/inviting-organizations", &ExternalInviteEndpoints::answer);
    add("POST", "invite/external/resend", &ExternalInviteEndpoints::resend);
    add("POST", "invite/external/remove", &ExternalInviteEndpoints::remove);
    add("POST", "team/update-role", &TeamEndpoints::updateRole);
    add("POST", "team/remove", &TeamEndpoints::removeMember);
    add("POST", "team/check-ins-settings", &TeamEndpoints::setCheckInsEnabled);
    add("POST", "team/check-ins-page-note", &TeamEndpoints::setCheckInsPageNote);
    add("POST", "team/smart-filter-visibility", &TeamEndpoints::setSmartFilterVisibility);

    // The lambda captures this, so the module must outlive the server's use of the handler.
    server.addPrefixHandler(QStringLiteral("/api"), [this](const QHttpServerRequest &request, const QString &subPath) {
        return handle(request, subPath);
    });
}

// Empty because routing goes through the prefix handler installed in the constructor.
void WebApiModule::registerRoutes(QHttpServer &)
{
}

void WebApiModule::add(const char *method, const QString &path, Endpoint endpoint)
{
    // A path can hold several methods, as device-token holds POST and DELETE; adding the same path
    // and method again replaces the earlier endpoint.
    m_endpoints[path].insert(QString::fromLatin1(method), std::move(endpoint));
}

HttpReply WebApiModule::ok(const QJsonObject &body)
{
    return HttpReply::json(200, QJsonDocument(body));
}

HttpReply WebApiModule::error(int status, const QString &message)
{
    return HttpReply::json(status, QJsonDocument(QJsonObject{{"error", message}}));
}

HttpReply WebApiModule::handle(const QHttpServerRequest &request, const QString &subPath)
{
    QString path = subPath;
    // Trailing slashes are dropped, so "team/remove/" and "team/remove//" both match
    // "team/remove".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const auto byMethod = m_endpoints.constFind(path);
    if (byMethod == m_endpoints.constEnd())
        return error(404, QStringLiteral("Not found."));
    const QString method = methodName(request);
    const auto endpoint = byMethod->constFind(method);
    if (endpoint == byMethod->constEnd())
        return error(405, QStringLiteral("Method not allowed."));
    try {
        // Built inside the try so its 401 for a missing or dead session is answered like any other
        // WebApiError.
        const WebApiRequest apiRequest(request, m_server);
        return (*endpoint)(apiRequest);
    } catch (const WebApiError &e) {
        return error(e.status, e.message);
    } catch (const SqlError &e) {
        // The SQL state and message go only to the log, and the client gets a fixed text;
        // exception types other than these two are not caught here.
        qCWarning(lcWebApi) << "api" << path << "failed:" << e.sqlState << e.message;
        return error(500, QStringLiteral("Zelvor could not complete that request. Please try again."));
    }
}
