/*
 * Keeps settings.json in the data directory: prepare creates a signing secret and two long-lived
 * API keys when the stored secret is shorter than 32 characters, records the database settings,
 * fills defaults only for absent keys and writes the file back; recordPort later stores the port
 * actually bound. Both read the whole JSON object, change it and rewrite it through QSaveFile. A
 * missing or unreadable file reads as an empty object and is rebuilt from defaults.
 */
#include "SettingsWriter.h"

#include "Jwt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <stdexcept>

#include <openssl/rand.h>

namespace {

QString settingsPath(const QString &dataDir)
{
    return dataDir + QStringLiteral("/settings.json");
}

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // RAND_bytes returns 1 on success; the hex form doubles the length, so 32 bytes become 64
    // characters.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), bytes) != 1)
        throw std::runtime_error("no secure random bytes");
    return raw.toHex();
}

QJsonObject readSettings(const QString &dataDir)
{
    QFile file(settingsPath(dataDir));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeSettings(const QString &dataDir, const QJsonObject &settings)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old settings intact.
    QSaveFile file(settingsPath(dataDir));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + settingsPath(dataDir).toStdString());
    // The file holds the signing secret: readable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(settings).toJson(QJsonDocument::Indented));
    if (!file.commit())
        throw std::runtime_error("cannot write " + settingsPath(dataDir).toStdString());
}

QString apiKey(const Jwt &jwt, const char *role)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // 315,360,000 seconds, ignoring leap days; exp is that far after iat.
    const qint64 tenYears = 10LL * 365 * 24 * 3600;
    return QString::fromLatin1(
        jwt.sign(QJsonObject{{"role", role}, {"iss", "zelvor-local"}, {"iat", now}, {"exp", now + tenYears}}));
}

} // namespace

void SettingsWriter::prepare(const QString &dataDir, int requestedPort)
{
    // An absolute path keeps the stored socket and storage paths independent of the working
    // directory.
    const QString dir = QDir(dataDir).absolutePath();
    QJsonObject s = readSettings(dir);
    // A missing secret reads as empty and so fails this check too; both keys are reissued because
    // they are signed with the new secret.
    if (s.value("jwt_secret").toString().size() < 32) {
        const QByteArray secret = randomHex(32);
        const Jwt jwt(secret);
        s.insert("jwt_secret", QString::fromLatin1(secret));
        s.insert("anon_key", apiKey(jwt, "anon"));
        s.insert("service_role_key", apiKey(jwt, "service_role"));
    }
    QFile pgPort(dir + QStringLiteral("/pg.port"));
    // When pg.port is present its trimmed number replaces the stored port; otherwise the earlier
    // value stays.
    if (pgPort.open(QIODevice::ReadOnly))
        s.insert("pg_port", pgPort.readAll().trimmed().toInt());
    s.insert("pg_socket_dir", dir + QStringLiteral("/sock"));
    if (!s.contains("pg_database"))
        s.insert("pg_database", "zelvor");
    if (!s.contains("storage_dir"))
        s.insert("storage_dir", dir + QStringLiteral("/storage"));
    if (!s.contains("access_token_ttl"))
        s.insert("access_token_ttl", 3600);
    if (requestedPort >= 0 || !s.contains("port")) {
        const int port = requestedPort >= 0 ? requestedPort : 0;
        s.insert("port", port);
        s.insert("url", QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    writeSettings(dir, s);
}

void SettingsWriter::recordPort(const QString &dataDir, quint16 port)
{
    QJsonObject s = readSettings(dataDir);
    // An unchanged port skips the rewrite.
    if (s.value("port").toInt() == port)
        return;
    s.insert("port", port);
    s.insert("url", QStringLiteral("http://127.0.0.1:%1").arg(port));
    writeSettings(dataDir, s);
}
