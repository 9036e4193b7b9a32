/*
 * Reads the gateway's settings file into a GatewaySettings value. load opens and parses the file
 * as one JSON object, keeps the whole object in raw, and takes the folder holding the file as
 * dataDir. It then fills each field through requireString and requireInt, which throw
 * std::runtime_error naming the key. Required keys are read unconditionally; optional keys keep
 * the struct's defaults when absent but are still validated when present. The secret length is
 * checked last, so a missing key is reported before a short secret.
 */
#include "GatewaySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <stdexcept>

namespace {

// An absent key, a non-string value and the empty string all throw, so this never returns an empty
// value.
QString requireString(const QJsonObject &o, const char *key)
{
    const auto v = o.value(QLatin1String(key));
    if (!v.isString() || v.toString().isEmpty())
        throw std::runtime_error(std::string("settings.json: missing or empty \"") + key + "\"");
    return v.toString();
}

// Qt holds every JSON number as a double, so isDouble accepts 8080 but rejects the string "8080".
int requireInt(const QJsonObject &o, const char *key)
{
    const auto v = o.value(QLatin1String(key));
    if (!v.isDouble())
        throw std::runtime_error(std::string("settings.json: missing or non-numeric \"") + key + "\"");
    return v.toInt();
}

} // namespace

GatewaySettings GatewaySettings::load(const QString &settingsPath)
{
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + settingsPath.toStdString());
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("settings.json is not a JSON object: " + err.errorString().toStdString());

    const auto o = doc.object();
    GatewaySettings s;
    s.raw = o;
    // dataDir is the folder of the settings file: a file at /srv/gw/settings.json gives /srv/gw,
    // and storageDir then defaults to /srv/gw/storage.
    s.dataDir = QFileInfo(settingsPath).absolutePath();
    s.url = requireString(o, "url");
    s.port = static_cast<quint16>(requireInt(o, "port"));
    s.jwtSecret = requireString(o, "jwt_secret").toUtf8();
    s.anonKey = requireString(o, "anon_key");
    s.serviceRoleKey = requireString(o, "service_role_key");
    s.pgPort = static_cast<quint16>(requireInt(o, "pg_port"));
    s.pgSocketDir = requireString(o, "pg_socket_dir");
    // A present optional key goes through the same checks, so "pg_database": "" throws instead of
    // falling back to the default.
    if (o.contains(QLatin1String("pg_database")))
        s.pgDatabase = requireString(o, "pg_database");
    if (o.contains(QLatin1String("pg_authenticator_user")))
        s.pgAuthenticatorUser = requireString(o, "pg_authenticator_user");
    if (o.contains(QLatin1String("pg_admin_user")))
        s.pgAdminUser = requireString(o, "pg_admin_user");
    s.storageDir = o.contains(QLatin1String("storage_dir")) ? requireString(o, "storage_dir")
                                                            : s.dataDir + QStringLiteral("/storage");
    if (o.contains(QLatin1String("access_token_ttl")))
        s.accessTokenTtl = requireInt(o, "access_token_ttl");
    if (o.contains(QLatin1String("sign_in_limit_per_address")))
        s.signInLimitPerAddress = requireInt(o, "sign_in_limit_per_address");
    if (o.contains(QLatin1String("sign_in_limit_per_client")))
        s.signInLimitPerClient = requireInt(o, "sign_in_limit_per_client");
    if (o.contains(QLatin1String("sign_in_limit_window_seconds")))
        s.signInLimitWindowSeconds = requireInt(o, "sign_in_limit_window_seconds");
    // The length counts the UTF-8 bytes of the secret.
    if (s.jwtSecret.size() < 32)
        throw std::runtime_error("settings.json: jwt_secret is shorter than 32 characters");
    return s;
}
