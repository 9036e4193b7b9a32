#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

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
        const auto text = [&](const char *key) {
            return QByteArray::fromStdString(settings.at(key).get<std::string>());
        };
        return {QUrl(QString::fromUtf8(text("url"))), text("anon_key"), text("service_role_key")};
    }
};

// The command line both store benchmarks share: without arguments they say they were skipped
// (run.sh seeds a backend and passes them); else <settings.json> <email> <password> <count>.
template <class Run>
int runWithBenchArguments(int argc, char **argv, const char *countName, const Run &run)
{
    if (argc == 1) {
        std::printf("skipped: bench/store-sync/run.sh seeds a backend and runs this benchmark\n");
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <settings.json> <email> <password> <%s>\n", argv[0], countName);
        return 2;
    }
    try {
        return run(BenchBackend::load(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]),
                   QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        return 1;
    }
}
