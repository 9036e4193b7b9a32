/*
 * Serves the auth endpoints on top of the admin database connection: handle checks the API key,
 * routes by sub-path and method, and turns database errors into a 500 reply. Password sign-in
 * creates a session row and a refresh token. Refreshing revokes the presented token and issues a
 * child token in the same session. Both end in session, which signs an access token whose
 * session_id claim later calls check through requireSession. Each database-touching method works
 * inside one RoleTransaction and commits on its success paths, and errors use the {code,
 * error_code, msg} shape built by error.
 */
#include "AuthHandler.h"

#include "Caller.h"
#include "GatewayServer.h"
#include "RoleTransaction.h"
#include "SqlError.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <openssl/rand.h>

// Uses the category defined in GatewayServer.cpp, so auth warnings log under the same name as the
// rest of the gateway.
Q_DECLARE_LOGGING_CATEGORY(lcGateway)

namespace {

using Method = QHttpServerRequest::Method;

// Builds the whole user object in the database and casts it to text, so userJson reads a single
// string column. Phone is always empty and identities an empty array. The one placeholder is the
// user id.
const char *userJsonSql = R"sql(
select json_build_object(
  'id', u.id, 'aud', u.aud, 'role', u.role, 'email', u.email,
  'email_confirmed_at', u.email_confirmed_at, 'phone', '', 'confirmed_at', u.email_confirmed_at,
  'last_sign_in_at', u.last_sign_in_at, 'app_metadata', u.raw_app_meta_data,
  'user_metadata', u.raw_user_meta_data, 'identities', '[]'::json,
  'created_at', u.created_at, 'updated_at', u.updated_at, 'is_anonymous', u.is_anonymous)::text
from auth.users u where u.id = ?::uuid
)sql";

// Yields nullopt when the body is not valid JSON or is JSON other than an object, so an empty body
// and "[]" both count as bad JSON.
std::optional<QJsonObject> jsonBody(const QHttpServerRequest &request)
{
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(request.body(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

HttpReply badJson()
{
    return AuthHandler::error(400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON"));
}

// Only an expired token gets the longer message. Every other caller failure, including a bad role,
// gets the plain signature message; both are 403.
HttpReply tokenError(const Caller &caller)
{
    if (caller.failure == Caller::Failure::ExpiredToken)
        return AuthHandler::error(403, QStringLiteral("bad_jwt"),
                                  QStringLiteral("invalid JWT: unable to parse or verify signature, token has invalid "
                                                 "claims: token is expired"));
    return AuthHandler::error(403, QStringLiteral("bad_jwt"),
                              QStringLiteral("invalid JWT: unable to parse or verify signature"));
}

// QUuid::fromString also accepts the braced form, which is 38 characters long. The length check
// keeps only the plain 36-character form, so the value can be cast with ::uuid without raising a
// SQL error.
bool isUuid(const QString &text)
{
    return !QUuid::fromString(text).isNull() && text.size() == 36;
}

} // namespace

// The window setting is in seconds and is turned into milliseconds here, because passwordGrant
// passes millisecond timestamps to the limiters; a 60-second window becomes 60000.
AuthHandler::AuthHandler(GatewayServer &server)
    : m_server(server),
      m_perAddress(server.settings().signInLimitPerAddress, server.settings().signInLimitWindowSeconds * 1000LL),
      m_perClient(server.settings().signInLimitPerClient, server.settings().signInLimitWindowSeconds * 1000LL)
{
}

// Writes the auth service's error shape, repeating the HTTP status as the numeric code field.
HttpReply AuthHandler::error(int status, const QString &errorCode, const QString &message)
{
    return HttpReply::json(status,
                           QJsonDocument(QJsonObject{{"code", status}, {"error_code", errorCode}, {"msg", message}}));
}

// An API key is required here even for health and settings. A missing or wrong key is answered in
// the REST-style message shape rather than in error's shape.
HttpReply AuthHandler::handle(const QHttpServerRequest &request, const QString &subPath)
{
    const Caller apiCaller = m_server.identify(request);
    if (apiCaller.failure == Caller::Failure::MissingApiKey || apiCaller.failure == Caller::Failure::BadApiKey)
        return HttpReply::json(401, QJsonDocument(QJsonObject{{"message", apiCaller.failureMessage()}}));
    const Method method = request.method();
    try {
        // Both paths return the same fixed description without touching the database.
        if (subPath == QLatin1String("health") || subPath == QLatin1String("settings"))
            return HttpReply::json(200,
                                   QJsonDocument(QJsonObject{{"name", "GoTrue"},
                                                             {"description", "Zelvor local auth"},
                                                             {"external", QJsonObject{{"email", true}}}}));
        if (subPath == QLatin1String("token") && method == Method::Post)
            return token(request);
        if (subPath == QLatin1String("logout") && method == Method::Post)
            return logout(request);
        if (subPath == QLatin1String("user") && method == Method::Get)
            return user(request);
        if (subPath == QLatin1String("admin/users") && method == Method::Post)
            return adminCreateUser(request);
        // "admin/users/" is 12 characters, so "admin/users/abc" passes "abc" on as the user id.
        if (subPath.startsWith(QLatin1String("admin/users/")) && method == Method::Delete)
            return adminDeleteUser(request, subPath.mid(12));
    } catch (const SqlError &e) {
        // SQLSTATE class 08 marks a connection failure, so this thread's admin connection is
        // dropped and the next request opens a fresh one.
        if (e.sqlState.startsWith(QLatin1String("08")))
            m_server.database().discard(DatabaseConnections::Kind::Admin);
        qCWarning(lcGateway) << "auth request failed:" << e.sqlState << e.message;
        return error(500, QStringLiteral("unexpected_failure"), QStringLiteral("Database error"));
    }
    // Reached for unknown sub-paths and for known ones with the wrong method, e.g. GET on token.
    return error(404, QStringLiteral("not_found"), QStringLiteral("Not found"));
}

HttpReply AuthHandler::token(const QHttpServerRequest &request)
{
    // The grant type comes from the query string, while the credentials come from the JSON body.
    // The body is parsed first, so an unsupported grant with a broken body gets bad_json.
    const QString grant = QUrlQuery(request.url()).queryItemValue(QStringLiteral("grant_type"));
    const auto body = jsonBody(request);
    if (!body)
        return badJson();
    if (grant == QLatin1String("password"))
        return passwordGrant(*body, request.remoteAddress().toString());
    if (grant == QLatin1String("refresh_token"))
        return refreshGrant(*body);
    return error(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("unsupported_grant_type"));
}

HttpReply AuthHandler::passwordGrant(const QJsonObject &body, const QString &clientAddress)
{
    // Only the email is trimmed; the password is used exactly as sent. Strings holding a NUL
    // character are refused before they reach the database.
    const QString email = body.value("email").toString().trimmed();
    const QString password = body.value("password").toString();
    if (email.isEmpty() || password.isEmpty() || email.contains(QChar(0)) || password.contains(QChar(0)))
        return error(400, QStringLiteral("validation_failed"), QStringLiteral("missing email or phone"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // m_perClient is keyed by the remote address and m_perAddress by the lower-cased email, so
    // different spellings of one address share a budget. The email check is skipped when the
    // address check already refuses.
    if (!m_perClient.allow(clientAddress, now) || !m_perAddress.allow(email.toLower(), now))
        return error(429, QStringLiteral("over_request_rate_limit"), QStringLiteral("Request rate limit reached"));
    // The query below always yields one row, because the left join on true keeps the hash row even
    // without a candidate; column 0 is then null. For an existing user, crypt takes the stored
    // hash as its salt, so the result equals that hash only for the right password. Deleted users,
    // and users banned until a later time, are not candidates.
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    // The password is hashed whether or not the address exists (against a fresh salt of the
    // default cost when it does not), so the answer's timing does not tell which addresses exist.
    QSqlQuery q = tx.exec(
        QStringLiteral(
            "with candidate as ("
            "  select id, email_confirmed_at, encrypted_password from auth.users"
            "  where lower(email) = lower(?) and deleted_at is null and (banned_until is null or banned_until < now())"
            "  limit 1) "
            "select c.id::text, c.email_confirmed_at is not null, "
            "       c.encrypted_password is not null and c.encrypted_password = h.hash "
            "from (select extensions.crypt(?, coalesce((select encrypted_password from candidate), "
            "                                          extensions.gen_salt('bf'))) as hash) h "
            "left join candidate c on true"),
        {email, password});
    // One answer for an unknown address and a wrong password, so neither can be probed.
    if (!q.next() || q.value(0).isNull() || !q.value(2).toBool())
        return error(400, QStringLiteral("invalid_credentials"), QStringLiteral("Invalid login credentials"));
    // Reached only after the password matched, so only someone who knows the password learns that
    // the address is unconfirmed.
    if (!q.value(1).toBool())
        return error(400, QStringLiteral("email_not_confirmed"), QStringLiteral("Email not confirmed"));
    const QString userId = q.value(0).toString();
    // The session row is created first so that its generated id can link the refresh token.
    const QString sessionId =
        tx.scalar(QStringLiteral("insert into auth.sessions (user_id) values (?::uuid) returning id::text"), {userId})
            .toString();
    const QString refresh = newRefreshToken();
    tx.exec(QStringLiteral("insert into auth.refresh_tokens (token, user_id, session_id) values (?, ?::uuid, ?::uuid)"),
            {refresh, userId, sessionId});
    // The sign-in time is updated before session reads the user, so the reply already carries it.
    tx.exec(QStringLiteral("update auth.users set last_sign_in_at = now() where id = ?::uuid"), {userId});
    // session reads through the same transaction, so it sees the rows written above before they
    // are committed.
    HttpReply reply = session(tx, userId, sessionId, refresh);
    tx.commit();
    return reply;
}

HttpReply AuthHandler::refreshGrant(const QJsonObject &body)
{
    const QString token = body.value("refresh_token").toString();
    // An empty token gets the same answer as an unknown one.
    if (token.isEmpty() || token.contains(QChar(0)))
        return error(400, QStringLiteral("refresh_token_not_found"),
                     QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    // "for update of rt" locks only the token row. A second refresh of the same token therefore
    // waits for this transaction to end and then finds it revoked. Column 3 is false when the
    // token's session was deleted, e.g. by logout.
    QSqlQuery q =
        tx.exec(QStringLiteral("select rt.revoked, rt.user_id::text, rt.session_id::text, s.id is not null "
                               "from auth.refresh_tokens rt left join auth.sessions s on s.id = rt.session_id "
                               "where rt.token = ? for update of rt"),
                {token});
    // A missing token and a token whose session is gone get the same reply.
    if (!q.next() || !q.value(3).toBool())
        return error(400, QStringLiteral("refresh_token_not_found"),
                     QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
    const QString userId = q.value(1).toString();
    const QString sessionId = q.value(2).toString();
    if (q.value(0).toBool()) {
        // A revoked token used again may have been stolen: end the whole session.
        tx.exec(QStringLiteral("delete from auth.sessions where id = ?::uuid"), {sessionId});
        // The commit comes before the error reply so that the session deletion is kept.
        tx.commit();
        return error(400, QStringLiteral("refresh_token_already_used"),
                     QStringLiteral("Invalid Refresh Token: Already Used"));
    }
    // The presented token is revoked, and the new one names it as parent, so a chain of refreshes
    // stays linked inside one session.
    const QString refresh = newRefreshToken();
    tx.exec(QStringLiteral("update auth.refresh_tokens set revoked = true, updated_at = now() where token = ?"),
            {token});
    tx.exec(QStringLiteral(
                "insert into auth.refresh_tokens (token, user_id, session_id, parent) values (?, ?::uuid, ?::uuid, ?)"),
            {refresh, userId, sessionId, token});
    tx.exec(QStringLiteral("update auth.sessions set refreshed_at = now(), updated_at = now() where id = ?::uuid"),
            {sessionId});
    HttpReply reply = session(tx, userId, sessionId, refresh);
    tx.commit();
    return reply;
}

// Checks run in order: token validity, a UUID sub claim, then a UUID session_id claim whose
// session row belongs to that same user. Returns nullopt when the caller may proceed. Matching the
// user id as well means a token cannot use another user's session.
std::optional<HttpReply> AuthHandler::requireSession(const Caller &caller, RoleTransaction &tx) const
{
    if (!caller.ok())
        return tokenError(caller);
    if (caller.userId.isEmpty() || !isUuid(caller.userId))
        return error(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid claim: missing sub claim"));
    if (caller.sessionId.isEmpty() || !isUuid(caller.sessionId)
        || tx.scalar(QStringLiteral("select count(*) from auth.sessions where id = ?::uuid and user_id = ?::uuid"),
                     {caller.sessionId, caller.userId})
                .toInt()
            != 1)
        return error(403, QStringLiteral("session_not_found"),
                     QStringLiteral("Session from session_id claim in JWT does not exist"));
    return std::nullopt;
}

HttpReply AuthHandler::logout(const QHttpServerRequest &request)
{
    // These paths read the bearer token directly, so an API key alone never passes as a session.
    const QByteArray bearer = Caller::bearerToken(request);
    if (bearer.isEmpty())
        return error(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token"));
    const Caller caller = Caller::fromToken(bearer, m_server.jwt());
    // The scope is checked before any database work. An empty scope falls through to the
    // single-session delete, like local.
    const QString scope = QUrlQuery(request.url()).queryItemValue(QStringLiteral("scope"));
    if (!scope.isEmpty() && scope != QLatin1String("local") && scope != QLatin1String("global")
        && scope != QLatin1String("others"))
        return error(400, QStringLiteral("validation_failed"),
                     QStringLiteral("Unsupported logout scope \"%1\"").arg(scope));
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    if (auto refused = requireSession(caller, tx))
        return *refused;
    // Global deletes every session of the user, others deletes all but the current one, and local
    // deletes only the current one. Their refresh tokens then fail in refreshGrant, which requires
    // the session row.
    if (scope == QLatin1String("global"))
        tx.exec(QStringLiteral("delete from auth.sessions where user_id = ?::uuid"), {caller.userId});
    else if (scope == QLatin1String("others"))
        tx.exec(QStringLiteral("delete from auth.sessions where user_id = ?::uuid and id <> ?::uuid"),
                {caller.userId, caller.sessionId});
    else
        tx.exec(QStringLiteral("delete from auth.sessions where id = ?::uuid"), {caller.sessionId});
    tx.commit();
    return HttpReply::empty(204);
}

HttpReply AuthHandler::user(const QHttpServerRequest &request)
{
    const QByteArray bearer = Caller::bearerToken(request);
    if (bearer.isEmpty())
        return error(401, QStringLiteral("no_authorization"), QStringLiteral("This endpoint requires a Bearer token"));
    const Caller caller = Caller::fromToken(bearer, m_server.jwt());
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    if (auto refused = requireSession(caller, tx))
        return *refused;
    // The transaction only reads here. An empty result means the sub claim names no user.
    const QByteArray json = userJson(tx, caller.userId);
    tx.commit();
    if (json.isEmpty())
        return error(403, QStringLiteral("user_not_found"),
                     QStringLiteral("User from sub claim in JWT does not exist"));
    return HttpReply::json(200, json);
}

HttpReply AuthHandler::adminCreateUser(const QHttpServerRequest &request)
{
    // Only a valid service_role token passes. A missing bearer token yields a failed Caller and
    // the same 403.
    const Caller caller = Caller::fromToken(Caller::bearerToken(request), m_server.jwt());
    if (!caller.ok() || !caller.isServiceRole())
        return error(403, QStringLiteral("not_admin"), QStringLiteral("User not allowed"));
    const auto body = jsonBody(request);
    if (!body)
        return badJson();
    const QString email = body->value("email").toString().trimmed();
    const QString password = body->value("password").toString();
    // The email check only looks for an '@'. An empty password is allowed and stores a null hash,
    // which passwordGrant never accepts. A password of 1 to 5 characters is refused as weak.
    if (email.isEmpty() || !email.contains(QLatin1Char('@')) || email.contains(QChar(0)) || password.contains(QChar(0)))
        return error(400, QStringLiteral("validation_failed"),
                     QStringLiteral("Unable to validate email address: invalid format"));
    if (!password.isEmpty() && password.size() < 6)
        return error(422, QStringLiteral("weak_password"), QStringLiteral("Password should be at least 6 characters."));
    // A user_metadata value that is not an object becomes an empty object and is stored as "{}".
    const QJsonObject metadata = body->value("user_metadata").toObject();
    const bool confirm = body->value("email_confirm").toBool();
    const QString metadataText = QString::fromUtf8(QJsonDocument(metadata).toJson(QJsonDocument::Compact));

    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    // Counts any row with the address in any letter case, including rows with deleted_at set.
    if (tx.scalar(QStringLiteral("select count(*) from auth.users where lower(email) = lower(?)"), {email}).toInt() > 0)
        return error(422, QStringLiteral("email_exists"),
                     QStringLiteral("A user with this email address has already been registered"));
    // The password is bound twice: once for the empty test and once for hashing. email_confirm
    // sets email_confirmed_at to now; otherwise it stays null.
    const QString userId =
        tx.scalar(QStringLiteral(
                      "insert into auth.users (email, encrypted_password, email_confirmed_at, raw_user_meta_data) "
                      "values (?, case when ? = '' then null else extensions.crypt(?, extensions.gen_salt('bf')) end, "
                      "case when ? then now() end, ?::jsonb) returning id::text"),
                  {email, password, password, confirm, metadataText})
            .toString();
    // A profile row goes with every account that has a name or an organisation.
    if (metadata.contains("name") || metadata.contains("organization_name")) {
        // The metadata text is bound once for each of its three placeholders. A missing role
        // becomes member, and a missing name or organization becomes null.
        tx.exec(QStringLiteral("insert into public.profiles (id, name, email, organization_name, role, status) "
                               "values (?::uuid, ?::jsonb ->> 'name', ?, ?::jsonb ->> 'organization_name', "
                               "coalesce(?::jsonb ->> 'role', 'member'), 'active')"),
                {userId, metadataText, email, metadataText, metadataText});
    }
    // The user is read back through the same transaction, so the reply shows the row as stored,
    // with its generated id.
    const QByteArray json = userJson(tx, userId);
    tx.commit();
    return HttpReply::json(200, json);
}

HttpReply AuthHandler::adminDeleteUser(const QHttpServerRequest &request, const QString &userId)
{
    const Caller caller = Caller::fromToken(Caller::bearerToken(request), m_server.jwt());
    if (!caller.ok() || !caller.isServiceRole())
        return error(403, QStringLiteral("not_admin"), QStringLiteral("User not allowed"));
    // A non-UUID id is answered 404 before the ::uuid cast could raise a SQL error.
    if (!isUuid(userId))
        return error(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    RoleTransaction tx(m_server.database().connection(DatabaseConnections::Kind::Admin));
    // The user is read before the delete, both as the existence check and to return the deleted
    // user's data.
    const QByteArray json = userJson(tx, userId);
    if (json.isEmpty())
        return error(404, QStringLiteral("user_not_found"), QStringLiteral("User not found"));
    tx.exec(QStringLiteral("delete from auth.users where id = ?::uuid"), {userId});
    tx.commit();
    return HttpReply::json(200, json);
}

HttpReply AuthHandler::session(RoleTransaction &tx, const QString &userId, const QString &sessionId,
                               const QString &refreshToken)
{
    // If the user row were missing, userText would be empty and user an empty object, leaving
    // email and metadata undefined in the claims.
    const QByteArray userText = userJson(tx, userId);
    const QJsonObject user = QJsonDocument::fromJson(userText).object();
    // With a ttl of 3600 and now at 1000, exp and expires_at are 4600 and expires_in is 3600.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int ttl = m_server.settings().accessTokenTtl;
    // The amr entry always names password with the current time, on refresh grants too.
    const QJsonObject claims{{"aud", "authenticated"},
                             {"exp", now + ttl},
                             {"iat", now},
                             {"iss", m_server.settings().url + QStringLiteral("/auth/v1")},
                             {"sub", userId},
                             {"email", user.value("email")},
                             {"phone", ""},
                             {"app_metadata", user.value("app_metadata")},
                             {"user_metadata", user.value("user_metadata")},
                             {"role", "authenticated"},
                             {"aal", "aal1"},
                             {"amr", QJsonArray{QJsonObject{{"method", "password"}, {"timestamp", now}}}},
                             {"session_id", sessionId},
                             {"is_anonymous", false}};
    // The signed token is compact JWT text (base64url segments and dots), so Latin-1 conversion
    // keeps it unchanged.
    const QJsonObject body{{"access_token", QString::fromLatin1(m_server.jwt().sign(claims))},
                           {"token_type", "bearer"},
                           {"expires_in", ttl},
                           {"expires_at", now + ttl},
                           {"refresh_token", refreshToken},
                           {"user", user}};
    return HttpReply::json(200, QJsonDocument(body));
}

QByteArray AuthHandler::userJson(RoleTransaction &tx, const QString &userId)
{
    // Callers treat an empty result as no such user.
    return tx.scalar(QString::fromLatin1(userJsonSql), {userId}).toString().toUtf8();
}

QString AuthHandler::newRefreshToken()
{
    // 24 random bytes encode to 32 base64url characters with no padding, since 24 is a multiple of
    // 3. Failure throws, and dispatch answers it with a 500.
    QByteArray raw(24, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("no secure random bytes");
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
