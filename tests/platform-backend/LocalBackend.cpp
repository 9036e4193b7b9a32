#include "LocalBackend.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zelvor::backend::testing {

namespace {

nlohmann::json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    return nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
}

} // namespace

const LocalBackendSettings &LocalBackendSettings::get()
{
    static const LocalBackendSettings settings = [] {
        const QDir dir(qEnvironmentVariable("ZELVOR_TEST_BACKEND_DIR"));
        const auto json = readJson(dir.filePath(QStringLiteral("settings.json")));
        LocalBackendSettings s;
        s.url = QUrl(QString::fromStdString(json.at("url").get<std::string>()));
        s.anonKey = QByteArray::fromStdString(json.at("anon_key").get<std::string>());
        s.serviceRoleKey = QByteArray::fromStdString(json.at("service_role_key").get<std::string>());
        s.storageDir = QString::fromStdString(json.value("storage_dir", std::string()));
        const auto accounts = readJson(dir.filePath(QStringLiteral("demo-accounts.json")));
        for (const auto &account : accounts.at("accounts")) {
            s.accounts.append({QString::fromStdString(account.at("email").get<std::string>()),
                               QString::fromStdString(account.at("password").get<std::string>()),
                               QString::fromStdString(account.at("role").get<std::string>())});
        }
        return s;
    }();
    return settings;
}

const DemoAccount &LocalBackendSettings::account(const QString &role, int index) const
{
    int seen = 0;
    for (const auto &account : accounts) {
        if (account.role == role && seen++ == index)
            return account;
    }
    throw std::runtime_error("no demo account with role " + role.toStdString());
}

namespace {

// Every test program of this folder gets its application before the first test, so fixtures
// built ahead of a client (local servers, sockets) already have an event loop to live in.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureApplication(); }
};

[[maybe_unused]] ::testing::Environment *const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "platform_backend_tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

BackendClientOptions testOptions()
{
    BackendClientOptions options;
    options.realtime.heartbeatInterval = std::chrono::milliseconds(500);
    options.realtime.reconnectDelay = std::chrono::milliseconds(300);
    options.realtime.timeoutInterval = std::chrono::milliseconds(3000);
    options.requestTimeout = std::chrono::milliseconds(15'000);
    return options;
}

std::unique_ptr<BackendClient> makeClient(AuthSessionStore *store, BackendClientOptions options,
                                          std::shared_ptr<const Clock> clock)
{
    ensureApplication();
    const auto &settings = LocalBackendSettings::get();
    return std::make_unique<BackendClient>(
        BackendClient::Endpoints{settings.url, settings.anonKey, settings.url}, std::move(options), store,
        std::move(clock));
}

bool waitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace zelvor::backend::testing
