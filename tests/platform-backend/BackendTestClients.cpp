#include "BackendTestClients.h"
#include "support/QtTestApp.h"

namespace zelvor::backend::testing {

namespace {

// Every test program of this folder gets its application before the first test, so fixtures
// built ahead of a client (local servers, sockets) already have an event loop to live in.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureQtApp(); }
};

[[maybe_unused]] ::testing::Environment *const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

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
    ensureQtApp();
    return std::make_unique<BackendClient>(
        BackendClient::Endpoints{DemoBackend::url(), DemoBackend::anonKey(), DemoBackend::url()}, std::move(options),
        store, std::move(clock));
}

std::unique_ptr<BackendClient> clientFor(const QUrl &url)
{
    ensureQtApp();
    return std::make_unique<BackendClient>(BackendClient::Endpoints{url, "key", url}, testOptions(), nullptr,
                                           std::make_shared<SystemClock>());
}

} // namespace zelvor::backend::testing
