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
    QString pgAdminUser = QStringLiteral("zelvor_admin"); // privileged role for the auth tables
    QString storageDir;
    int accessTokenTtl = 3600;
    // Password sign-ins allowed per address and per client network address within the window;
    // test runs, which sign in many accounts from one address, raise them.
    int signInLimitPerAddress = 30;
    int signInLimitPerClient = 100;
    int signInLimitWindowSeconds = 300;
    QJsonObject raw;

    // Throws std::runtime_error naming the missing or malformed key.
    static GatewaySettings load(const QString &settingsPath);
};
