/*
 * Works out who a request speaks for. identify checks the API key, prefers a bearer token, and
 * otherwise verifies the API key itself as a token or falls back to anon. fromToken fills the
 * role, user and session from verified claims and records the failure it finds. failureMessage
 * turns that failure into the reply text.
 */
#include "Caller.h"

#include "GatewaySettings.h"
#include "Jwt.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QUrlQuery>

bool Caller::isKnownRole(const QString &role)
{
    return role == QLatin1String("anon") || role == QLatin1String("authenticated")
        || role == QLatin1String("service_role");
}

// The trailing return covers values outside the listed cases.
QString Caller::failureMessage() const
{
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::MissingApiKey:
        return QStringLiteral("No API key found in request");
    case Failure::BadApiKey:
        return QStringLiteral("Invalid API key");
    case Failure::BadToken:
        return QStringLiteral("JWSError JWSInvalidSignature");
    case Failure::ExpiredToken:
        return QStringLiteral("JWT expired");
    case Failure::BadRole:
        return QStringLiteral("JWT role is not allowed");
    }
    return {};
}

QByteArray Caller::bearerToken(const QHttpServerRequest &request)
{
    const QByteArray auth = request.value("Authorization").trimmed();
    // Needs more than 7 bytes, so a bare "Bearer " gives no token. The scheme matches in any
    // letter case.
    if (auth.size() > 7 && auth.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0)
        return auth.mid(7).trimmed();
    return {};
}

Caller Caller::fromToken(const QByteArray &token, const Jwt &jwt)
{
    Caller caller;
    caller.token = token;
    const auto verified = jwt.verify(token, QDateTime::currentSecsSinceEpoch());
    // Expiry is told apart from other verification failures so that replies can say the token
    // expired.
    if (verified.failure == Jwt::Failure::Expired) {
        caller.failure = Failure::ExpiredToken;
        return caller;
    }
    if (!verified.ok()) {
        caller.failure = Failure::BadToken;
        return caller;
    }
    caller.claims = verified.claims;
    caller.role = verified.claims.value("role").toString();
    caller.userId = verified.claims.value("sub").toString();
    caller.sessionId = verified.claims.value("session_id").toString();
    // A role other than anon, authenticated or service_role is refused, yet the claims stay filled
    // in.
    if (!isKnownRole(caller.role))
        caller.failure = Failure::BadRole;
    return caller;
}

Caller Caller::identify(const QHttpServerRequest &request, const GatewaySettings &settings, const Jwt &jwt,
                        bool requireApiKey)
{
    QByteArray apiKey = request.value("apikey");
    // The apikey header wins over the apikey query parameter.
    if (apiKey.isEmpty())
        apiKey = QUrlQuery(request.url()).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8();
    if (requireApiKey) {
        if (apiKey.isEmpty()) {
            Caller c;
            c.failure = Failure::MissingApiKey;
            return c;
        }
        // The key must equal one of the two configured keys byte for byte.
        if (apiKey != settings.anonKey.toUtf8() && apiKey != settings.serviceRoleKey.toUtf8()) {
            Caller c;
            c.failure = Failure::BadApiKey;
            return c;
        }
    }
    const QByteArray bearer = bearerToken(request);
    if (!bearer.isEmpty())
        return fromToken(bearer, jwt);
    // Only reachable when requireApiKey is false, since otherwise an empty key has already been
    // refused.
    if (apiKey.isEmpty()) {
        // Public reads (e.g. avatars) come without any key: they act as anon.
        Caller c;
        c.role = QStringLiteral("anon");
        c.claims = QJsonObject{{"role", "anon"}};
        return c;
    }
    // With no bearer token, the API key is itself verified as a JWT and supplies the role.
    return fromToken(apiKey, jwt);
}
