#include "platform/backend/BackendDeployment.h"

#include "platform/backend/BackendDeploymentConstants.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <optional>

namespace zelvor::backend {

namespace {

// A build for the local backend (no key built in) follows the local backend that
// $ZELVOR_BACKEND_DIR names, so a development run or a test can use one on any port. The gateway
// serves the web application's endpoints too. A build with a key never looks here.
std::optional<QUrl> localBackendUrl()
{
    const QString dir = qEnvironmentVariable("ZELVOR_BACKEND_DIR");
    if (QByteArray(deployment::publishableKey).size() > 0 || dir.isEmpty())
        return std::nullopt;
    QFile file(QDir(dir).filePath(QStringLiteral("settings.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto json = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!json.is_object() || !json.contains("url") || !json["url"].is_string())
        return std::nullopt;
    const QUrl url(QString::fromStdString(json["url"].get<std::string>()));
    if (!url.isValid() || url.host() != u"127.0.0.1")
        return std::nullopt;
    return url;
}

} // namespace

QUrl BackendDeployment::projectUrl()
{
    static const QUrl url = localBackendUrl().value_or(QUrl(QString::fromUtf8(deployment::projectUrl)));
    return url;
}

QUrl BackendDeployment::webAppBaseUrl()
{
    static const QUrl url = localBackendUrl().value_or(QUrl(QString::fromUtf8(deployment::webAppBaseUrl)));
    return url;
}

QByteArray BackendDeployment::publishableKey()
{
    static const QByteArray key = [] {
        const QByteArray compiled(deployment::publishableKey);
        if (!compiled.isEmpty())
            return compiled;
        const QString dir = qEnvironmentVariable("ZELVOR_BACKEND_DIR");
        return keyFromLocalSettings(dir.isEmpty() ? QString::fromUtf8(deployment::localBackendSettings)
                                                  : QDir(dir).filePath(QStringLiteral("settings.json")));
    }();
    return key;
}

QByteArray BackendDeployment::keyFromLocalSettings(const QString &settingsPath)
{
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto json = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!json.is_object() || !json.contains("anon_key") || !json["anon_key"].is_string())
        return {};
    return QByteArray::fromStdString(json["anon_key"].get<std::string>());
}

} // namespace zelvor::backend
