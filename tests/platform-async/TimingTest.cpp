/*
 * Checks the timing building blocks on virtual time. ManualTimerSource fires single-shot timers in
 * deadline order as advance moves its clock. Debouncer emits fired once after the last schedule of
 * a burst. Throttler passes the first request at once and the latest pending one at each window
 * end, and sleepFor ends at its deadline or on cancellation. recordFirings logs the virtual
 * millisecond of each firing, and one last test runs the real SystemTimerSource only to show it
 * delivers.
 */
#include "TaskProbe.h"
#include "support/QtTestApp.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Debouncer.h"
#include "platform/async/ManualTimerSource.h"
#include "platform/async/Sleep.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zelvor::async;
using namespace std::chrono_literals;

namespace {

class TimingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Records the virtual time of every emission of a fired() signal.
    template <typename Sender>
    void recordFirings(Sender *sender)
    {
        // Each emission pushes the manual clock's elapsed milliseconds, so a debounced firing at
        // four seconds records 4000.
        QObject::connect(sender, &Sender::fired, [this] { firings.push_back(timers->elapsed().count()); });
    }

    // Held by shared pointer because Debouncer and Throttler are given it in that form, while
    // sleepFor takes the dereferenced source.
    std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
    std::vector<long> firings;
};

TEST_F(TimingTest, ManualTimersFireInDeadlineOrderAtTheirDeadline)
{
    auto late = timers->createTimer();
    auto early = timers->createTimer();
    auto stopped = timers->createTimer();
    std::vector<std::pair<char, long>> fired;
    QObject::connect(late.get(), &SingleShotTimer::timeout, [&] { fired.push_back({'L', timers->elapsed().count()}); });
    QObject::connect(early.get(), &SingleShotTimer::timeout, [&] {
        fired.push_back({'E', timers->elapsed().count()});
        early->start(50ms); // a timer restarted while firing comes due again within the same step
    });
    QObject::connect(stopped.get(), &SingleShotTimer::timeout, [&] { fired.push_back({'S', 0}); });
    late->start(300ms);
    early->start(100ms);
    stopped->start(10ms);
    stopped->stop();

    // Within this one advance, early fires at 100 and rearms itself, giving 150, 200, 250 and 300.
    // Late's 300 deadline, armed at the start, fires ahead of early's equal one. The stopped timer
    // never fires, and early is left armed for 350.
    timers->advance(320ms);

    using Firing = std::pair<char, long>;
    EXPECT_EQ(fired, (std::vector<Firing>{{'E', 100}, {'E', 150}, {'E', 200}, {'E', 250}, {'L', 300}, {'E', 300}}));
    EXPECT_EQ(timers->elapsed(), 320ms);
    EXPECT_TRUE(early->isActive());
    EXPECT_FALSE(late->isActive());
}

TEST_F(TimingTest, ManualTimersMoveTheWallClockAlong)
{
    // The linked wall clock starts at 1000 s, so advancing 1500 ms moves it to 1,001,500 ms.
    ManualClock wall(Timestamp::fromSeconds(1000));
    ManualTimerSource linked(&wall);
    linked.advance(1500ms);
    EXPECT_EQ(wall.now(), Timestamp::fromMillis(1'001'500));
}

TEST_F(TimingTest, DebouncerFiresOnceAfterTheLastRequestOfABurst)
{
    Debouncer debouncer(3000ms, timers);
    recordFirings(&debouncer);

    // The second schedule at 1000 ms restarts the 3000 ms wait, so the single firing lands at
    // 4000, not 3000.
    debouncer.schedule();
    timers->advance(1000ms);
    debouncer.schedule();
    timers->advance(2999ms);
    EXPECT_TRUE(firings.empty());
    EXPECT_TRUE(debouncer.isPending());

    timers->advance(1ms);
    EXPECT_EQ(firings, std::vector<long>{4000});
    EXPECT_FALSE(debouncer.isPending());

    // A long quiet spell adds nothing, because firing does not rearm the debouncer.
    timers->advance(10000ms);
    EXPECT_EQ(firings.size(), 1u);
}

TEST_F(TimingTest, DebouncerCancelDropsAndFlushFiresAtOnce)
{
    Debouncer debouncer(400ms, timers);
    recordFirings(&debouncer);

    debouncer.schedule();
    // cancel drops the pending request, so the 1000 ms advance passes with no firing.
    debouncer.cancel();
    timers->advance(1000ms);
    EXPECT_TRUE(firings.empty());

    debouncer.flush(); // nothing pending: nothing fires
    EXPECT_TRUE(firings.empty());

    // Scheduled at 1000 and flushed at 1100, it fires at 1100 instead of 1400, and the pending
    // wait is cleared so nothing fires later.
    debouncer.schedule();
    timers->advance(100ms);
    debouncer.flush();
    EXPECT_EQ(firings, std::vector<long>{1100});
    timers->advance(1000ms);
    EXPECT_EQ(firings.size(), 1u);
}

TEST_F(TimingTest, ThrottlerPassesFirstAtOnceAndLatestAtWindowEnd)
{
    Throttler throttler(150ms, timers);
    recordFirings(&throttler);

    throttler.submit(); // fires at once, opens a window [0, 150)
    timers->advance(10ms);
    throttler.submit();
    timers->advance(10ms);
    throttler.submit(); // collapses with the one before
    EXPECT_EQ(firings, std::vector<long>{0});
    // hasPending stays true while a later request waits for the window to end.
    EXPECT_TRUE(throttler.hasPending());

    timers->advance(130ms); // window ends at 150: the pending request fires and opens [150, 300)
    EXPECT_EQ(firings, (std::vector<long>{0, 150}));

    timers->advance(200ms); // quiet window: nothing more
    EXPECT_EQ(firings, (std::vector<long>{0, 150}));

    throttler.submit(); // a quiet spell again: at once
    EXPECT_EQ(firings, (std::vector<long>{0, 150, 350}));
}

TEST_F(TimingTest, ThrottlerDeliversAtMostOncePerIntervalUnderSteadyRequests)
{
    Throttler throttler(150ms, timers);
    recordFirings(&throttler);
    for (int i = 0; i < 100; ++i) { // one request every 10 ms for a second
        throttler.submit();
        timers->advance(10ms);
    }
    // The loop stops at 1000 ms with a request still pending; the extra time lets it come due.
    timers->advance(500ms);
    ASSERT_FALSE(firings.empty());
    // Consecutive firings are never closer than the 150 ms interval.
    for (std::size_t i = 1; i < firings.size(); ++i) {
        EXPECT_GE(firings[i] - firings[i - 1], 150);
    }
    EXPECT_EQ(firings.size(), 8u); // 0, 150, ... 900, and the last request (at 990) at 1050
    EXPECT_EQ(firings.back(), 1050);
}

TEST_F(TimingTest, ThrottlerCancelDropsThePendingRequest)
{
    Throttler throttler(150ms, timers);
    recordFirings(&throttler);
    throttler.submit();
    throttler.submit();
    // cancel drops the second request, which was waiting for the window opened by the first, so
    // only the firing at 0 remains.
    throttler.cancel();
    timers->advance(1000ms);
    EXPECT_EQ(firings, std::vector<long>{0});
}

TEST_F(TimingTest, SleepEndsAtItsDeadlineOrAtCancellation)
{
    // Without a token the sleep can only end at its deadline, here 400 ms.
    auto sleeper = observe(sleepFor(*timers, 400ms));
    timers->advance(399ms);
    EXPECT_FALSE(sleeper->done);
    timers->advance(1ms);
    EXPECT_TRUE(sleeper->done);
    EXPECT_FALSE(sleeper->failed());

    CancellationSource source;
    // Cancelled 1000 ms into 3000, the sleep ends at once as a cancellation and its timer is
    // removed.
    auto cancelled = observe(sleepFor(*timers, 3000ms, source.token()));
    timers->advance(1000ms);
    source.cancel();
    EXPECT_TRUE(cancelled->done);
    EXPECT_TRUE(cancelled->cancelled());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(TimingTest, SleepWithCancelledTokenNeverStarts)
{
    CancellationSource source;
    source.cancel();
    // The token is already cancelled, so the sleep ends as a cancellation without any time advance
    // and never arms a timer.
    auto sleeper = observe(sleepFor(*timers, 100ms, source.token()));
    EXPECT_TRUE(sleeper->cancelled());
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

// The real source only needs to deliver; the timing rules are checked on manual time above.
TEST_F(TimingTest, SystemTimersDeliverOnTheEventLoop)
{
    auto system = std::make_shared<SystemTimerSource>();
    const auto before = system->elapsed();
    // blockingWait runs the event loop until the real 5 ms sleep ends; elapsed is checked as at
    // least 5 ms, since real timers can be late.
    blockingWait(sleepFor(*system, 5ms));
    EXPECT_GE(system->elapsed() - before, 5ms);

    // Built without a timer source, the debouncer still fires on the real event loop; the 20 ms
    // wait gives its 1 ms delay room to fire exactly once.
    Debouncer debouncer(1ms);
    int fired = 0;
    QObject::connect(&debouncer, &Debouncer::fired, [&] { ++fired; });
    debouncer.schedule();
    blockingWait(sleepFor(*system, 20ms));
    EXPECT_EQ(fired, 1);
}

} // namespace
