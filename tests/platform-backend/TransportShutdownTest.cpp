#include "BackendTestClients.h"
#include "CannedPeers.h"

#include "platform/async/CancelledError.h"
#include "platform/async/SharedTask.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;

namespace {

// How a request ended: true for a cancellation, false for an answer or any other error.
template <typename T>
QCoro::Task<bool> recordEnd(QCoro::Task<T> request, std::optional<bool> *cancelled)
{
    try {
        co_await std::move(request);
        *cancelled = false;
    } catch (const std::exception &error) {
        *cancelled = zelvor::async::isCancellation(error);
    }
    co_return true;
}

} // namespace

// Quitting must not leave a coroutine waiting for an answer that no event loop will deliver.
TEST(TransportShutdown, RequestsInFlightEndWithACancellationOnceTheirCallersAreWoken)
{
    SilentHttpServer server;
    auto client = clientFor(server.url());
    BackendTransport &transport = client->transport();
    std::optional<bool> rpcCancelled;
    std::optional<bool> selectCancelled;
    auto rpcTask = client->rest().rpc(QStringLiteral("slow_report"));
    auto selectTask = client->from(QStringLiteral("tasks")).select().execute();
    const auto rpc = zelvor::async::SharedTask<bool>::start(recordEnd(std::move(rpcTask), &rpcCancelled));
    const auto select = zelvor::async::SharedTask<bool>::start(recordEnd(std::move(selectTask), &selectCancelled));
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2; }));
    EXPECT_EQ(transport.requestsInFlight(), 2);

    transport.shutDown();
    // Counted until their callers have gone on: what the quit path waits for.
    EXPECT_EQ(transport.requestsInFlight(), 2);
    EXPECT_FALSE(rpcCancelled.has_value());
    ASSERT_TRUE(waitUntil([&] { return transport.requestsInFlight() == 0; }, 2000));
    EXPECT_TRUE(rpc.isFinished() && select.isFinished());
    EXPECT_EQ(rpcCancelled, true);
    EXPECT_EQ(selectCancelled, true);

    // Nothing new leaves after the shutdown.
    EXPECT_THROW(run(client->rest().rpc(QStringLiteral("after_quit"))), zelvor::async::CancelledError);
    EXPECT_EQ(transport.requestsInFlight(), 0);
    EXPECT_EQ(server.requestCount(), 2);
}
