#pragma once

#include "ApiUser.h"
#include "Caller.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

class GatewayServer;
class QHttpServerRequest;

// One web api request after its bearer session token was checked: who calls (the identity
// always comes from the token, never from the body) and the JSON body, read strictly.
class WebApiRequest {
public:
    // Throws WebApiError 401 when the token is missing, forged, expired or signed out.
    WebApiRequest(const QHttpServerRequest &request, GatewayServer &server);

    const ApiUser &user() const { return m_user; }
    const Caller &caller() const { return m_caller; }
    GatewayServer &server() const { return m_server; }
    QSqlDatabase adminDatabase() const;
    QSqlDatabase callerDatabase() const; // statements there run under the caller's role via RoleTransaction

    // The body as a JSON object; throws WebApiError 400 otherwise.
    QJsonObject body() const;

    // Refuses callers that do not manage an organisation (403).
    void requireManager() const;
    void requireOrganization() const;

    static QString requireString(const QJsonObject &body, const char *key, int maxLength, bool allowEmpty = false);
    static std::optional<QString> optionalString(const QJsonObject &body, const char *key, int maxLength);
    static QString requireUuid(const QJsonObject &body, const char *key);
    static bool requireBool(const QJsonObject &body, const char *key);
    static bool isUuid(const QString &text);
    // A bound value that is SQL NULL when absent.
    static QVariant nullable(const std::optional<QString> &value);

private:
    GatewayServer &m_server;
    QByteArray m_body;
    Caller m_caller;
    ApiUser m_user;
};
