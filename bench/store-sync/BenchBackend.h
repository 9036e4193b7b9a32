#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

// The address and keys of the local backend that run.sh started, read from its settings.json.
struct BenchBackend {
    QUrl url;
    QByteArray anonKey;
    QByteArray serviceRoleKey;

    static BenchBackend load(const QString &settingsPath)
    {
        QFile file(settingsPath);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + settingsPath.toStdString());
        const auto settings = nlohmann::json::parse(file.readAll().toStdString());
        const auto text = [&](const char *key) { return QByteArray::fromStdString(settings.at(key).get<std::string>()); };
        return {QUrl(QString::fromUtf8(text("url"))), text("anon_key"), text("service_role_key")};
    }
};
