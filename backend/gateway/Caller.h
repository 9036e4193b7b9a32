#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QHttpServerRequest;
class Jwt;
struct GatewaySettings;

// Who a request speaks for: the role and claims of its bearer token, or of its API key when
// it carries no session.
struct Caller {
    enum class Failure { None, MissingApiKey, BadApiKey, BadToken, ExpiredToken, BadRole };

    Failure failure = Failure::None;
    QString role;
    QJsonObject claims;
    QString userId;    // "sub", empty for the API keys
    QString sessionId; // "session_id" of an access token
    QByteArray token;  // the token the claims came from

    bool ok() const { return failure == Failure::None; }
    bool isServiceRole() const { return role == QLatin1String("service_role"); }
    QString failureMessage() const;

    static bool isKnownRole(const QString &role);
    static QByteArray bearerToken(const QHttpServerRequest &request);
    // requireApiKey: every API request carries the publishable (or service) key.
    static Caller identify(const QHttpServerRequest &request, const GatewaySettings &settings, const Jwt &jwt,
                           bool requireApiKey = true);
    static Caller fromToken(const QByteArray &token, const Jwt &jwt);
};
