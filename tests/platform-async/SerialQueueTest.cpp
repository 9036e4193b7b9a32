/*
 * Tests SerialQueue, which runs enqueued coroutine operations one at a time in enqueue order. Time
 * is simulated: step() operations sleep on a ManualTimerSource, and timers.advance() lets them
 * finish. The log of start (+) and end (-) marks shows the order they ran in. observe() wraps each
 * returned task in a TaskProbe, whose value, done, failed() and cancelled() the tests read.
 */
#include "TaskProbe.h"
#include "support/QtTestApp.h"

#include "platform/async/CancellationSource.h"
#include "platform/async/ManualTimerSource.h"
#include "platform/async/SerialQueue.h"
#include "platform/async/Sleep.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zelvor::async;
using namespace std::chrono_literals;

namespace {

class SerialQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // An operation that logs its start and end and fails when asked to.
    auto step(std::string name, std::chrono::milliseconds duration, bool fail = false)
    {
        // Returns the operation without calling it; the + marks show that the queue starts it only
        // when its turn comes.
        return [this, name, duration, fail]() -> QCoro::Task<std::string> {
            log.push_back(name + "+");
            co_await sleepFor(timers, duration);
            log.push_back(name + "-");
            if (fail) {
                throw std::runtime_error(name + " failed");
            }
            co_return name;
        };
    }

    ManualTimerSource timers;
    std::vector<std::string> log;
};

TEST_F(SerialQueueTest, OperationsRunOneAfterAnotherInQueueOrder)
{
    SerialQueue queue;
    auto slow = observe(queue.enqueue(step("save1", 300ms)));
    auto fast = observe(queue.enqueue(step("purge", 10ms)));
    auto last = observe(queue.enqueue(step("save2", 100ms)));
    // The running operation is counted along with the two that are waiting.
    EXPECT_EQ(queue.pendingCount(), 3);

    // One advance covers the 410 ms that the three sleeps need in a row.
    timers.advance(1000ms);
    EXPECT_EQ(log, (std::vector<std::string>{"save1+", "save1-", "purge+", "purge-", "save2+", "save2-"}));
    EXPECT_EQ(*slow->value, "save1");
    EXPECT_EQ(*fast->value, "purge");
    EXPECT_EQ(*last->value, "save2");
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST_F(SerialQueueTest, AFailureReachesItsCallerAndTheQueueGoesOn)
{
    SerialQueue queue;
    auto failing = observe(queue.enqueue(step("first", 100ms, true)));
    auto next = observe(queue.enqueue(step("second", 100ms)));
    timers.advance(200ms);
    // The exception reaches only the first caller, and the second operation still runs.
    EXPECT_TRUE(failing->failed());
    EXPECT_EQ(*next->value, "second");
}

TEST_F(SerialQueueTest, CancelledBeforeItsTurnNeverStarts)
{
    SerialQueue queue;
    CancellationSource source;
    auto running = observe(queue.enqueue(step("running", 100ms)));
    auto dropped = observe(queue.enqueue(step("dropped", 100ms), source.token()));
    auto after = observe(queue.enqueue(step("after", 100ms)));

    source.cancel();
    EXPECT_TRUE(dropped->cancelled()); // at once, without waiting for its turn
    // Two remain: the running operation and the one queued after the dropped one.
    EXPECT_EQ(queue.pendingCount(), 2);

    timers.advance(1000ms);
    EXPECT_EQ(log, (std::vector<std::string>{"running+", "running-", "after+", "after-"}));
    EXPECT_EQ(*running->value, "running");
    EXPECT_EQ(*after->value, "after");
}

TEST_F(SerialQueueTest, CancellingARunningOperationIsLeftToTheOperation)
{
    SerialQueue queue;
    CancellationSource source;
    auto running = observe(queue.enqueue(step("running", 100ms), source.token()));
    source.cancel();
    // The queue does not interrupt a started operation. step ignores the token, so it finishes and
    // returns its value.
    EXPECT_FALSE(running->done);
    timers.advance(100ms);
    EXPECT_EQ(*running->value, "running");
}

TEST_F(SerialQueueTest, WhenIdleWaitsForEverythingQueuedBefore)
{
    SerialQueue queue;
    auto first = observe(queue.enqueue(step("a", 100ms)));
    // whenIdle waits for a, which was queued before it, but not for b, which was queued after.
    auto idle = observe(queue.whenIdle());
    auto later = observe(queue.enqueue(step("b", 100ms)));
    timers.advance(100ms);
    EXPECT_TRUE(idle->done);
    EXPECT_FALSE(later->done);
    timers.advance(100ms);
    EXPECT_TRUE(later->done);
}

TEST_F(SerialQueueTest, OperationQueuedFromACompletionRunsAfterTheRest)
{
    SerialQueue queue;
    std::shared_ptr<TaskProbe<std::string>> chained;
    auto first = observe(queue.enqueue([&]() -> QCoro::Task<std::string> {
        co_await sleepFor(timers, 10ms);
        // This is enqueued while first is still running, so it goes behind second. first writes
        // nothing to the log.
        chained = observe(queue.enqueue(step("chained", 10ms)));
        co_return "first";
    }));
    auto second = observe(queue.enqueue(step("second", 10ms)));
    timers.advance(100ms);
    EXPECT_EQ(log, (std::vector<std::string>{"second+", "second-", "chained+", "chained-"}));
    ASSERT_TRUE(chained);
    EXPECT_EQ(*chained->value, "chained");
}

TEST_F(SerialQueueTest, DestroyingTheQueueDropsWaitingOperations)
{
    auto queue = std::make_unique<SerialQueue>();
    auto running = observe(queue->enqueue(step("running", 100ms)));
    auto waiting = observe(queue->enqueue(step("waiting", 100ms)));
    queue.reset();
    // Destroying the queue cancels the waiting operations, while the running one is left to
    // finish.
    EXPECT_TRUE(waiting->cancelled());
    timers.advance(1000ms);
    EXPECT_EQ(*running->value, "running");
    EXPECT_EQ(log, (std::vector<std::string>{"running+", "running-"}));
}

TEST_F(SerialQueueTest, VoidAndMoveOnlyOperations)
{
    SerialQueue queue;
    int runs = 0;
    auto done = observe(queue.enqueue([&, owned = std::make_unique<int>(1)]() -> QCoro::Task<> {
        runs += *owned;
        co_return;
    }));
    // The operation never suspends, so it has already finished when enqueue returns, with no timer
    // advance.
    EXPECT_TRUE(done->done);
    EXPECT_FALSE(done->failed());
    EXPECT_EQ(runs, 1);
}

} // namespace
