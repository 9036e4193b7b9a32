/*
 * Authenticates a web api call and offers strict readers for its JSON body. The constructor takes
 * the bearer token and decodes it with the server's JWT settings. It then confirms in
 * auth.sessions that the session still exists and loads the caller's profile, all before any
 * endpoint runs. The body is kept as raw bytes and parsed on each body() call, and the static
 * require helpers pull typed fields out of it, each throwing WebApiError 400 with a message naming
 * the field.
 */
#include "WebApiRequest.h"

#include "DatabaseConnections.h"
#include "GatewayServer.h"
#include "RoleTransaction.h"
#include "WebApiError.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUuid>

namespace {

// One text for every 401 reason, so the client cannot tell which check failed.
const QString notSignedIn = QStringLiteral("Sign in again to continue.");

// QUuid::toString gives lowercase hex without braces, so ids bound or compared elsewhere share one
// spelling whatever case the client sent.
QString uuidText(const QString &text)
{
    return QUuid::fromString(text).toString(QUuid::WithoutBraces);
}

} // namespace

WebApiRequest::WebApiRequest(const QHttpServerRequest &request, GatewayServer &server)
    : m_server(server), m_body(request.body())
{
    const QByteArray bearer = Caller::bearerToken(request);
    if (bearer.isEmpty())
        throw WebApiError(401, notSignedIn);
    m_caller = Caller::fromToken(bearer, server.jwt());
    // Besides a valid token, the role claim must be "authenticated" and both ids well-formed,
    // before they reach the ?::uuid casts below.
    if (!m_caller.ok() || m_caller.role != QLatin1String("authenticated") || !isUuid(m_caller.userId)
        || !isUuid(m_caller.sessionId))
        throw WebApiError(401, notSignedIn);

    RoleTransaction tx(adminDatabase());
    // A token outlives a sign-out until it expires; the session row says whether it still counts.
    const bool sessionAlive =
        tx.scalar(QStringLiteral("select count(*) from auth.sessions where id = ?::uuid and user_id = ?::uuid"),
                  {m_caller.sessionId, m_caller.userId})
            .toInt()
        == 1;
    if (!sessionAlive)
        throw WebApiError(401, notSignedIn);
    // Each field coalesces to empty text; with no profile row the user keeps only its id, so
    // requireOrganization refuses it.
    QSqlQuery q =
        tx.exec(QStringLiteral("select coalesce(name, ''), coalesce(email, ''), coalesce(organization_name, ''), "
                               "coalesce(role, ''), coalesce(status, '') from public.profiles where id = ?::uuid"),
                {m_caller.userId});
    m_user.id = uuidText(m_caller.userId);
    if (q.next()) {
        m_user.name = q.value(0).toString();
        m_user.email = q.value(1).toString();
        m_user.organizationName = q.value(2).toString();
        m_user.role = q.value(3).toString();
        m_user.status = q.value(4).toString();
    }
    tx.commit();
}

QSqlDatabase WebApiRequest::adminDatabase() const
{
    return m_server.database().connection(DatabaseConnections::Kind::Admin);
}

QSqlDatabase WebApiRequest::callerDatabase() const
{
    return m_server.database().connection(DatabaseConnections::Kind::Authenticator);
}

QJsonObject WebApiRequest::body() const
{
    QJsonParseError error;
    // Parsed anew on each call; valid JSON that is an array or a scalar fails just as malformed
    // text does.
    const QJsonDocument doc = QJsonDocument::fromJson(m_body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw WebApiError(400, QStringLiteral("The request body must be a JSON object."));
    return doc.object();
}

void WebApiRequest::requireOrganization() const
{
    // A person who has an organisation name but is not active is refused as well.
    if (m_user.organizationName.isEmpty() || !m_user.isActive())
        throw WebApiError(403, QStringLiteral("You are not in an organization."));
}

void WebApiRequest::requireManager() const
{
    // Checked first, so a caller outside any organisation gets "not in an organization" rather
    // than "only managers".
    requireOrganization();
    if (!m_user.isManager())
        throw WebApiError(403, QStringLiteral("Only managers can do that."));
}

QString WebApiRequest::requireString(const QJsonObject &body, const char *key, int maxLength, bool allowEmpty)
{
    const QJsonValue v = body.value(QLatin1String(key));
    // Whitespace-only text counts as empty unless allowEmpty is set, yet the value is returned
    // untrimmed.
    if (!v.isString() || (!allowEmpty && v.toString().trimmed().isEmpty()))
        throw WebApiError(400, QStringLiteral("\"%1\" must be a non-empty string.").arg(QLatin1String(key)));
    // maxLength counts UTF-16 code units of the untrimmed text.
    if (v.toString().size() > maxLength)
        throw WebApiError(400, QStringLiteral("\"%1\" is too long.").arg(QLatin1String(key)));
    return v.toString();
}

std::optional<QString> WebApiRequest::optionalString(const QJsonObject &body, const char *key, int maxLength)
{
    const QJsonValue v = body.value(QLatin1String(key));
    // Absent and JSON null both mean "not given"; an empty string is returned as a value.
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return requireString(body, key, maxLength, true);
}

QString WebApiRequest::requireUuid(const QJsonObject &body, const char *key)
{
    const QJsonValue v = body.value(QLatin1String(key));
    if (!v.isString() || !isUuid(v.toString()))
        throw WebApiError(400, QStringLiteral("\"%1\" must be an id.").arg(QLatin1String(key)));
    // Returned in uuidText form, so an id sent in capitals comes back lowercase.
    return uuidText(v.toString());
}

bool WebApiRequest::requireBool(const QJsonObject &body, const char *key)
{
    const QJsonValue v = body.value(QLatin1String(key));
    if (!v.isBool())
        throw WebApiError(400, QStringLiteral("\"%1\" must be true or false.").arg(QLatin1String(key)));
    return v.toBool();
}

bool WebApiRequest::isUuid(const QString &text)
{
    // The length of 36 admits only the bare hyphenated form, so a braced id of 38 characters is
    // refused even though QUuid::fromString would parse it.
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

QVariant WebApiRequest::nullable(const std::optional<QString> &value)
{
    // An empty optional gives a null QVariant, which binds as SQL NULL.
    return value ? QVariant(*value) : QVariant();
}
