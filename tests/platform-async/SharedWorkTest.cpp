/*
 * Tests sharing one running coroutine among many awaiters. SharedTask hands one result or error to
 * every awaiter. SingleFlight keys operations so that a second run for a key that is still running
 * joins the first run and never calls its own factory. Downloads sleep on the fixture's
 * ManualTimerSource, so they finish only when a test advances the timers. The starts counter shows
 * how many download bodies actually began.
 */
#include "TaskProbe.h"
#include "support/QtTestApp.h"

#include "platform/async/CancellationSource.h"
#include "platform/async/ManualTimerSource.h"
#include "platform/async/SharedTask.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Sleep.h"

#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>

using namespace zelvor::async;
using namespace std::chrono_literals;

namespace {

class SharedWorkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Bumps starts before its first suspension, so a count taken right after start or run already
    // shows whether the body began. It then sleeps on manual time and either throws or returns the
    // name with "-bytes" appended, so "a" yields "a-bytes".
    QCoro::Task<QString> download(QString name, std::chrono::milliseconds delay, bool fail = false)
    {
        ++starts;
        co_await sleepFor(timers, delay);
        if (fail) {
            throw std::runtime_error("download failed");
        }
        co_return name + "-bytes";
    }

    ManualTimerSource timers;
    int starts = 0;
};

TEST_F(SharedWorkTest, EveryAwaiterGetsTheOneResult)
{
    // Both awaiters attach before time moves, so they test the waiting path; the later awaiter
    // tests the already-finished path.
    auto shared = SharedTask<QString>::start(download("a", 100ms));
    auto first = observe(shared.result());
    auto second = observe(shared.result());
    EXPECT_FALSE(shared.isFinished());

    timers.advance(100ms);
    // Two awaiters, but starts stays at 1: the download body ran once.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(*first->value, "a-bytes");
    EXPECT_EQ(*second->value, "a-bytes");
    // A late awaiter gets the result at once.
    auto late = observe(shared.result());
    EXPECT_EQ(*late->value, "a-bytes");
}

TEST_F(SharedWorkTest, EveryAwaiterGetsTheError)
{
    auto shared = SharedTask<QString>::start(download("a", 100ms, true));
    auto first = observe(shared.result());
    auto second = observe(shared.result());
    timers.advance(100ms);
    EXPECT_TRUE(first->failed());
    EXPECT_TRUE(second->failed());
    // A thrown download error counts as a failure, not a cancellation; the probe tells the two
    // apart by the kind of error stored.
    EXPECT_FALSE(first->cancelled());
}

TEST_F(SharedWorkTest, AnAwaiterGivingUpLeavesTheOperationToTheOthers)
{
    auto shared = SharedTask<QString>::start(download("a", 100ms));
    CancellationSource impatient;
    // Only this awaiter carries a token, so cancelling it ends its own await but must leave the
    // shared download running for the other.
    auto leaving = observe(shared.result(impatient.token()));
    auto staying = observe(shared.result());

    impatient.cancel();
    EXPECT_TRUE(leaving->cancelled());
    EXPECT_FALSE(staying->done);

    timers.advance(100ms);
    EXPECT_EQ(*staying->value, "a-bytes");
}

TEST_F(SharedWorkTest, SingleFlightJoinsTheRunningOperationOfAKey)
{
    SingleFlight<QString, QString> flights;
    auto first = observe(flights.run("a", [&] { return download("a", 100ms); }));
    // Same key while "a" is running, so this factory is never called: "a-again" never appears and
    // the joined awaiter gets "a-bytes". starts is 2, from keys a and b only.
    auto joined = observe(flights.run("a", [&] { return download("a-again", 100ms); }));
    auto other = observe(flights.run("b", [&] { return download("b", 50ms); }));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(flights.runningCount(), 2);

    // At 50 ms only b's sleep is due; b's key leaves the running set once it ends, while a stays.
    timers.advance(50ms);
    EXPECT_EQ(*other->value, "b-bytes");
    EXPECT_FALSE(flights.isRunning("b"));
    EXPECT_TRUE(flights.isRunning("a"));

    timers.advance(50ms);
    EXPECT_EQ(*first->value, "a-bytes");
    EXPECT_EQ(*joined->value, "a-bytes");
    EXPECT_EQ(flights.runningCount(), 0);
}

TEST_F(SharedWorkTest, SingleFlightFreesTheKeyAfterAFailure)
{
    SingleFlight<QString, QString> flights;
    // A failed run must drop its key, or the retry would join the finished failure instead of
    // starting anew; starts reaching 2 proves the retry ran its factory.
    auto failed = observe(flights.run("a", [&] { return download("a", 100ms, true); }));
    timers.advance(100ms);
    EXPECT_TRUE(failed->failed());
    EXPECT_FALSE(flights.isRunning("a"));

    auto retried = observe(flights.run("a", [&] { return download("a", 100ms); }));
    timers.advance(100ms);
    EXPECT_EQ(*retried->value, "a-bytes");
    EXPECT_EQ(starts, 2);
}

TEST_F(SharedWorkTest, SingleFlightOperationThatEndsAtOnceIsNotKept)
{
    SingleFlight<int, int> flights;
    // This task completes before run returns. The key must not stay registered, or the second run
    // would join it and yield 5 instead of 6.
    auto immediate = observe(flights.run(1, []() -> QCoro::Task<int> { co_return 5; }));
    EXPECT_EQ(*immediate->value, 5);
    EXPECT_EQ(flights.runningCount(), 0);
    auto again = observe(flights.run(1, []() -> QCoro::Task<int> { co_return 6; }));
    EXPECT_EQ(*again->value, 6);
}

} // namespace
