/*
 * Settings and helpers shared by the backend tests. The local backend's address, keys, storage
 * folder and demo people are read from DemoBackend once. Demo accounts can be looked up by role
 * and position. A test environment creates the application before any test runs, and clients are
 * built against the local backend with short realtime timings.
 */
#include "LocalBackend.h"

namespace zelvor::backend::testing {

const LocalBackendSettings &LocalBackendSettings::get()
{
    using zelvor::testing::DemoBackend;
    // A function-local static is set up once on the first call, so later calls return the same
    // settings.
    static const LocalBackendSettings settings{DemoBackend::url(), DemoBackend::anonKey(),
                                               DemoBackend::serviceRoleKey(), DemoBackend::storageDir(),
                                               DemoBackend::people()};
    return settings;
}

const DemoAccount &LocalBackendSettings::account(const QString &role, int index) const
{
    int seen = 0;
    for (const auto &account : accounts) {
        // seen counts only accounts with the role, so index 1 returns the second such account, in
        // the order of people().
        if (account.role == role && seen++ == index)
            return account;
    }
    // A role that has too few accounts throws rather than returning a wrong one.
    throw std::runtime_error("no demo account with role " + role.toStdString());
}

namespace {

// Every test program of this folder gets its application before the first test, so fixtures
// built ahead of a client (local servers, sockets) already have an event loop to live in.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureApplication(); }
};

// Registering during static initialisation makes the environment run before the first test, and
// the test framework takes ownership of it.
[[maybe_unused]] ::testing::Environment *const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void ensureApplication()
{
    zelvor::testing::ensureApplication();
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
    // Called again here so a client made outside a test environment still has an application.
    ensureApplication();
    const auto &settings = LocalBackendSettings::get();
    // The backend's url is passed as both the first and the last endpoint, with the anon key
    // between them.
    return std::make_unique<BackendClient>(BackendClient::Endpoints{settings.url, settings.anonKey, settings.url},
                                           std::move(options), store, std::move(clock));
}

} // namespace zelvor::backend::testing
