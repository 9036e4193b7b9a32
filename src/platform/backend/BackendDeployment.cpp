#include "platform/backend/BackendDeployment.h"

#include "platform/backend/BackendDeploymentConstants.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

namespace zelvor::backend {

QUrl BackendDeployment::projectUrl()
{
    static const QUrl url(QString::fromUtf8(deployment::projectUrl));
    return url;
}

QUrl BackendDeployment::webAppBaseUrl()
{
    static const QUrl url(QString::fromUtf8(deployment::webAppBaseUrl));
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
