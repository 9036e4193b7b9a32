#pragma once

// Backend clients for the platform layer's tests, built against the local backend that the
// ctest fixture started (its address, keys and people come from DemoBackend), with fast
// realtime timings and a session store in memory.

#include "platform/async/BlockingWait.h"
#include "platform/backend/AuthSessionStore.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zelvor::backend::testing {

using DemoAccount = zelvor::testing::DemoPerson;
using zelvor::testing::DemoBackend;

// A session store that keeps the session in memory, shared by clients that are given the same one.
class MemorySessionStore : public AuthSessionStore {
public:
    QCoro::Task<std::optional<QByteArray>> load() override { co_return stored; }
    QCoro::Task<void> save(QByteArray session) override
    {
        stored = std::move(session);
        co_return;
    }
    QCoro::Task<void> remove() override
    {
        stored.reset();
        co_return;
    }
    std::optional<QByteArray> stored;
};

// Fast realtime timings for tests; otherwise the product's settings.
BackendClientOptions testOptions();

std::unique_ptr<BackendClient> makeClient(AuthSessionStore *store = nullptr,
                                          BackendClientOptions options = testOptions(),
                                          std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

// A client of whatever listens at this address (a canned peer, or nothing), without a session store.
std::unique_ptr<BackendClient> clientFor(const QUrl &url);

// Runs the task to completion on a nested event loop; returns its value or rethrows its error.
template <typename T>
T run(QCoro::Task<T> &&task)
{
    return async::blockingWait(std::move(task));
}

using zelvor::testing::waitUntil;

} // namespace zelvor::backend::testing
