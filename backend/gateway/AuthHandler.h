#pragma once

#include "HttpReply.h"
#include "SignInLimiter.h"

#include <QJsonObject>

class GatewayServer;
class QHttpServerRequest;
class RoleTransaction;
struct Caller;

// /auth/v1: password sign-in, rotating refresh tokens, sign-out, the current user and the
// admin's user creation, in the auth service's protocol and error shapes.
class AuthHandler {
public:
    explicit AuthHandler(GatewayServer &server);

    HttpReply handle(const QHttpServerRequest &request, const QString &subPath);

    static HttpReply error(int status, const QString &errorCode, const QString &message);

private:
    HttpReply token(const QHttpServerRequest &request);
    HttpReply passwordGrant(const QJsonObject &body, const QString &clientAddress);
    HttpReply refreshGrant(const QJsonObject &body);
    HttpReply logout(const QHttpServerRequest &request);
    HttpReply user(const QHttpServerRequest &request);
    HttpReply adminCreateUser(const QHttpServerRequest &request);
    HttpReply adminDeleteUser(const QHttpServerRequest &request, const QString &userId);

    // The signed-in caller of a user-facing endpoint, or the error to answer.
    std::optional<HttpReply> requireSession(const Caller &caller, RoleTransaction &tx) const;
    HttpReply session(RoleTransaction &tx, const QString &userId, const QString &sessionId,
                      const QString &refreshToken);
    static QByteArray userJson(RoleTransaction &tx, const QString &userId);
    static QString newRefreshToken();

    GatewayServer &m_server;
    SignInLimiter m_perAddress;
    SignInLimiter m_perClient;
};
