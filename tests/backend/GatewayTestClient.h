#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// Talks HTTP to the local backend's gateway that the ctest fixture started, with the keys from
// its settings.json. Requests are synchronous: each runs its own event loop.
class GatewayTestClient {
public:
    struct Response {
        int status = 0;
        QByteArray body;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
        QJsonObject object() const { return json().object(); }
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };
    struct User {
        QString id;
        QString email;
        QString password;
        QString accessToken;
        QString refreshToken;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    GatewayTestClient();

    // bearer: the Authorization token; empty uses the publishable key, "-" sends none.
    Response request(const QByteArray &method, const QString &path, const QByteArray &body = {},
                     const Headers &headers = {}, const QString &bearer = {}, bool withApiKey = true) const;
    Response get(const QString &path, const QString &bearer = {}, const Headers &headers = {}) const;
    Response post(const QString &path, const QJsonDocument &body, const QString &bearer = {},
                  const Headers &headers = {}) const;

    // A new confirmed account (admin API) signed in with its password.
    User createUser(const QString &name = QStringLiteral("Test User")) const;
    Response signIn(const QString &email, const QString &password) const;
    QString signToken(const QJsonObject &claims) const;

    QString url;
    QString anonKey;
    QString serviceKey;
    QByteArray jwtSecret;
    QString storageDir;
};
