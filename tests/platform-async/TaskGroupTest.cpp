/*
 * Tests whenAllOrCancel and mapAllOrCancel, which start several cancellable children together and
 * complete as one. Results keep argument or item order. The first failure in time cancels the
 * siblings through the token handed to each child, and the group still waits for children that
 * ignore that token. Children sleep on the fixture's ManualTimerSource, so each test steps virtual
 * time and checks the probe from observe at chosen instants.
 */
#include "TaskProbe.h"
#include "support/QtTestApp.h"

#include "platform/async/CancellationSource.h"
#include "platform/async/ManualTimerSource.h"
#include "platform/async/Sleep.h"
#include "platform/async/WhenAllOrCancel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zelvor::async;
using namespace std::chrono_literals;

namespace {

class TaskGroupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // A child that sleeps, then returns its value or fails with its message.
    QCoro::Task<int> child(std::chrono::milliseconds delay, int value, CancellationToken token,
                           std::string failure = {})
    {
        // The token lets the group's cancellation cut the sleep short. Failures are thrown only
        // after the full delay, so delay sets the moment a child fails.
        co_await sleepFor(timers, delay, token);
        if (!failure.empty()) {
            throw std::runtime_error(failure);
        }
        co_return value;
    }

    ManualTimerSource timers;
};

TEST_F(TaskGroupTest, AllChildrenRunTogetherAndKeepTheirOrder)
{
    bool sideEffect = false;
    // The third child returns void, so children of different result types mix here; the value is
    // read per child with std::get.
    auto group = observe(whenAllOrCancel(
        CancellationToken(), [&](CancellationToken t) { return child(300ms, 1, t); },
        [&](CancellationToken t) { return child(100ms, 2, t); },
        [&](CancellationToken) -> QCoro::Task<> {
            sideEffect = true;
            co_return;
        }));

    // At 299 ms the 100 ms child is done but the 300 ms one is not, so the group must still be
    // open.
    timers.advance(299ms);
    EXPECT_FALSE(group->done);
    timers.advance(1ms); // together, not one after another: done at 300, not at 400
    ASSERT_TRUE(group->done);
    ASSERT_FALSE(group->failed());
    EXPECT_EQ(std::get<0>(*group->value), 1);
    EXPECT_EQ(std::get<1>(*group->value), 2);
    EXPECT_TRUE(sideEffect);
}

TEST_F(TaskGroupTest, FirstFailureInTimeCancelsTheOthersAndIsRethrown)
{
    bool slowCancelled = false;
    // Wraps a five-second child to record whether it ended by cancellation, then rethrows so the
    // group still sees a CancelledError from it.
    auto slow = [&](CancellationToken t) -> QCoro::Task<int> {
        try {
            co_return co_await child(5000ms, 1, t);
        } catch (const CancelledError &) {
            slowCancelled = true;
            throw;
        }
    };
    // Children are listed as slow, later failure, earlier failure. The error kept is the first in
    // time (100 ms), not the first in argument order.
    auto group = observe(whenAllOrCancel(
        CancellationToken(), slow, [&](CancellationToken t) { return child(200ms, 0, t, "second child failed later"); },
        [&](CancellationToken t) { return child(100ms, 0, t, "third child failed first"); }));

    timers.advance(100ms);
    ASSERT_TRUE(group->done); // the group does not wait out the slow child's five seconds
    EXPECT_TRUE(slowCancelled);
    try {
        std::rethrow_exception(group->error);
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "third child failed first");
    }
    // No timers remain, so the slow child's sleep and the 200 ms child's sleep were cancelled
    // rather than left scheduled.
    EXPECT_EQ(timers.activeTimerCount(), 0);
}

TEST_F(TaskGroupTest, GroupWaitsForCancelledChildrenToEnd)
{
    // A child that ignores cancellation for a while still holds the group open.
    auto stubborn = [&](CancellationToken) -> QCoro::Task<int> {
        // Sleeps without the token it was given, so cancellation cannot shorten its 500 ms.
        co_await sleepFor(timers, 500ms);
        co_return 7;
    };
    auto group = observe(whenAllOrCancel(CancellationToken(), stubborn,
                                         [&](CancellationToken t) { return child(100ms, 0, t, "failed"); }));
    // At 100 ms the second child fails and the stubborn one is cancelled but keeps sleeping, so
    // the group stays open until 500 ms.
    timers.advance(100ms);
    EXPECT_FALSE(group->done);
    timers.advance(400ms);
    EXPECT_TRUE(group->done);
    // The outcome is the child's failure, not a cancellation, even though a sibling was cancelled.
    EXPECT_TRUE(group->failed());
    EXPECT_FALSE(group->cancelled());
}

TEST_F(TaskGroupTest, CancellingTheParentCancelsEveryChild)
{
    CancellationSource parent;
    auto group = observe(whenAllOrCancel(
        parent.token(), [&](CancellationToken t) { return child(1000ms, 1, t); },
        [&](CancellationToken t) { return child(2000ms, 2, t); }));
    timers.advance(10ms);
    // Cancelling the parent at 10 ms ends the group right away, with no further time advance, and
    // reports a cancellation.
    parent.cancel();
    EXPECT_TRUE(group->done);
    EXPECT_TRUE(group->cancelled());
}

TEST_F(TaskGroupTest, ChildrenAfterASynchronousFailureStartCancelled)
{
    bool laterStarted = false;
    // The first factory has no co_ keyword, so it is a plain function that throws during the call.
    // The second child's body never runs, and the group ends failed, not cancelled, with no time
    // advance.
    auto group = observe(whenAllOrCancel(
        CancellationToken(), [](CancellationToken) -> QCoro::Task<int> { throw std::runtime_error("at once"); },
        [&](CancellationToken) -> QCoro::Task<int> {
            laterStarted = true;
            co_return 1;
        }));
    EXPECT_TRUE(group->done);
    EXPECT_FALSE(laterStarted);
    EXPECT_FALSE(group->cancelled());
}

TEST_F(TaskGroupTest, MapKeepsItemOrderAndFailsAsAGroup)
{
    // Items 3, 1, 2 sleep 300, 100 and 200 ms and return 30, 10, 20. They finish in the order 1,
    // 2, 3, yet the result follows input order.
    auto mapped =
        observe(mapAllOrCancel(CancellationToken(), std::vector<int>{3, 1, 2},
                               [&](int item, CancellationToken t) { return child(item * 100ms, item * 10, t); }));
    timers.advance(300ms);
    ASSERT_TRUE(mapped->done);
    EXPECT_EQ(*mapped->value, (std::vector<int>{30, 10, 20}));

    // Item 2 fails at 200 ms after item 1 succeeded at 100 ms; that one failure fails the whole
    // map.
    auto failing =
        observe(mapAllOrCancel(CancellationToken(), std::vector<int>{1, 2}, [&](int item, CancellationToken t) {
            return child(item * 100ms, item, t, item == 2 ? "two failed" : "");
        }));
    timers.advance(200ms);
    EXPECT_TRUE(failing->failed());

    // An empty input finishes at once with an empty vector and no children to wait for.
    auto empty = observe(mapAllOrCancel(CancellationToken(), std::vector<int>{},
                                        [&](int item, CancellationToken t) { return child(1ms, item, t); }));
    ASSERT_TRUE(empty->done);
    EXPECT_TRUE(empty->value->empty());
}

} // namespace
