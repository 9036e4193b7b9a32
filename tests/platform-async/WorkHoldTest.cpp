#include "TaskProbe.h"

#include "platform/async/CancellationSource.h"
#include "platform/async/WorkHold.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using zelvor::async::CancellationSource;
using zelvor::async::WorkHold;

namespace {

// Records the order in which waiters went on, and with what.
QCoro::Task<> waitAndRecord(WorkHold &hold, int id, std::vector<std::pair<int, bool>> &ends,
                            zelvor::async::CancellationToken token = {})
{
    const bool released = co_await hold.whenReleased(std::move(token));
    ends.emplace_back(id, released);
}

TEST(WorkHoldTest, WorkGoesAtOnceUnlessHeldAndInArrivalOrderOnRelease)
{
    WorkHold hold;
    auto unheld = observe(hold.whenReleased());
    ASSERT_TRUE(unheld->done);
    EXPECT_TRUE(*unheld->value);

    std::vector<std::pair<int, bool>> ends;
    hold.hold();
    waitAndRecord(hold, 1, ends);
    waitAndRecord(hold, 2, ends);
    EXPECT_TRUE(ends.empty());
    hold.release();
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
    EXPECT_FALSE(hold.isHeld());

    // Held again after a release, it holds as the first time.
    hold.hold();
    waitAndRecord(hold, 3, ends);
    EXPECT_EQ(ends.size(), 2u);
    hold.release();
    EXPECT_EQ(ends.back(), std::make_pair(3, true));
}

TEST(WorkHoldTest, GivenUpOrCancelledWorkLearnsItMustEndUnsent)
{
    std::vector<std::pair<int, bool>> ends;
    {
        WorkHold hold;
        hold.hold();
        CancellationSource cancel;
        waitAndRecord(hold, 1, ends, cancel.token());
        waitAndRecord(hold, 2, ends);
        // A cancelled waiter stops waiting alone.
        cancel.cancel();
        EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{1, false}}));
        hold.giveUp();
        EXPECT_EQ(ends.back(), std::make_pair(2, false));
        // Work asked for after giving up goes at once.
        waitAndRecord(hold, 3, ends);
        EXPECT_EQ(ends.back(), std::make_pair(3, true));

        hold.hold();
        waitAndRecord(hold, 4, ends);
    }
    // The hold went with work still waiting.
    EXPECT_EQ(ends.back(), std::make_pair(4, false));
}

} // namespace
