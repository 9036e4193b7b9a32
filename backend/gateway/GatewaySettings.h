#pragma once

#include <QJsonObject>
#include <QString>

// The gateway's settings, read from settings.json in the backend's data folder.
struct GatewaySettings {
    QString dataDir;
    QString url;
    quint16 port = 0;
    QByteArray jwtSecret;
    QString anonKey;
    QString serviceRoleKey;
    quint16 pgPort = 0;
    QString pgSocketDir;
    QString pgDatabase = QStringLiteral("zelvor");
    QString pgAuthenticatorUser = QStringLiteral("authenticator");
    QString pgAdminUser;  // the cluster owner unless settings name another role
    QString storageDir;
    int accessTokenTtl = 3600;
    QJsonObject raw;

    // Throws std::runtime_error naming the missing or malformed key.
    static GatewaySettings load(const QString &settingsPath);
};
