/*
 * Tests runInBackground, awaited inside QCoro tasks that blockingWait drives on the test thread.
 * The work must run on another thread, its result or exception must reach the awaiter, and
 * execution must resume on the calling thread.
 */
#include "support/QtTestApp.h"

#include "platform/async/Background.h"
#include "platform/async/BlockingWait.h"

#include <gtest/gtest.h>

#include <QThread>

#include <memory>
#include <stdexcept>

using namespace zelvor::async;

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }
};

TEST_F(BackgroundTest, WorkRunsOffTheCallingThreadAndResumesOnIt)
{
    QThread *workThread = nullptr;
    QThread *resumedOn = nullptr;
    auto value = blockingWait([&]() -> QCoro::Task<int> {
        auto result = co_await runInBackground([&] {
            workThread = QThread::currentThread();
            return 42;
        });
        resumedOn = QThread::currentThread();
        co_return result;
    }());
    EXPECT_EQ(value, 42);
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(resumedOn, QThread::currentThread());
}

TEST_F(BackgroundTest, ErrorsOfTheWorkReachTheAwaiter)
{
    EXPECT_THROW(blockingWait(runInBackground([]() -> int { throw std::runtime_error("disk full"); })),
                 std::runtime_error);
}

TEST_F(BackgroundTest, MoveOnlyWorkAndVoidResults)
{
    auto owned = std::make_unique<int>(5);
    int seen = 0;
    // The lambda owns a unique_ptr and returns nothing, so move-only work and void results must
    // both be accepted.
    blockingWait(runInBackground([owned = std::move(owned), &seen] { seen = *owned; }));
    EXPECT_EQ(seen, 5);
}

} // namespace
