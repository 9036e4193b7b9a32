/*
 * Exercises the store's realtime side: the debounced workspace refresh, the rank refetch, the task
 * event consumer, and the activity and pipeline-working feeds. MacStoreRealtimeTest is itself the
 * consumer's action sink. It routes schedule and cancel calls to the real refresh objects and
 * records teardown steps, while its rank fetch coroutine parks on an event the test sets when it
 * wants the answer to arrive. Fake timers drive every delay, so each test advances time and then
 * checks loads, fetch counts, state and revision. MacStoreFeedEventTest feeds rows straight into
 * the two feed handlers.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/BlockingWait.h"
#include "store/MacStoreActivityFeed.h"
#include "store/MacStorePipelineWorkingFeed.h"
#include "store/MacStoreRankRefresh.h"
#include "store/MacStoreRealtimeRefresh.h"
#include "store/MacStoreTaskEventConsumer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zelvor::async::blockingWait;

namespace {

// The store's realtime side wired as the application wires it, with the rank refetch answered
// by the test when it chooses.
class MacStoreRealtimeTest : public StoreSyncFixture, public MacTaskEventActions {
protected:
    MacStoreRealtimeTest()
    {
        // The sync's schedule hook and the action override both call this one object, so requests
        // from either path share the same debounce.
        refresh = std::make_unique<MacStoreRealtimeRefresh>(*store, timers);
        sync->onScheduleRealtimeRefresh = [this] { refresh->schedule(); };
        ranks = std::make_unique<MacStoreRankRefresh>(
            *store,
            [this]() -> QCoro::Task<QList<TaskPipelineRank>> {
                ++rankFetches;
                co_await rankAnswer->wait();
                if (rankFetchFails)
                    throw std::runtime_error("offline");
                co_return QList<TaskPipelineRank>(fetchedRanks);
            },
            timers);
        consumer = std::make_unique<MacStoreTaskEventConsumer>(*store, *this);
    }

    void scheduleRealtimeRefresh() override { refresh->schedule(); }
    void cancelRealtimeRefresh() override { refresh->cancel(); }
    void scheduleRankRefresh() override { ranks->schedule(); }
    void cancelRankRefresh() override { ranks->cancel(); }
    void cancelBackgroundWork() override { steps.append("cancel background"); }
    void revokeDirectory() override { steps.append("revoke directory"); }
    void clearScrollMemory() override { steps.append("clear scroll"); }
    QCoro::Task<> purgeCacheAndWait() override
    {
        steps.append("purge");
        co_await purgeDone.wait();
    }

    ~MacStoreRealtimeTest() override
    {
        // Lets every coroutine still waiting on the test's answers end before they go.
        rankAnswer->set();
        purgeDone.set();
    }

    // Releases the fetch now waiting, then swaps in a fresh event so the next fetch parks again
    // instead of passing straight through.
    void answerRanks()
    {
        rankAnswer->set();
        rankAnswer = std::make_unique<zelvor::async::AsyncEvent>();
    }

    TaskPipelineRank rankOf(const TaskItem &task, const QUuid &user) const { return {task.id, user, 1.0, {}, {}}; }

    std::unique_ptr<MacStoreRealtimeRefresh> refresh;
    std::unique_ptr<MacStoreRankRefresh> ranks;
    std::unique_ptr<MacStoreTaskEventConsumer> consumer;
    std::unique_ptr<zelvor::async::AsyncEvent> rankAnswer = std::make_unique<zelvor::async::AsyncEvent>();
    zelvor::async::AsyncEvent purgeDone;
    QList<TaskPipelineRank> fetchedRanks;
    bool rankFetchFails = false;
    int rankFetches = 0;
    QStringList steps;
};

TEST_F(MacStoreRealtimeTest, ReconcileRequestsBecomeOneForcedRefreshAfterTheLastOne)
{
    makeReady();
    for (int request = 0; request < 5; ++request) {
        consumer->reconcileRequested();
        timers->advance(100ms);
    }
    // The last request came at 400ms; at 799ms nothing has loaded, so each request restarted the
    // wait rather than the first one firing at 400ms.
    timers->advance(299ms);
    EXPECT_TRUE(loadedFor.isEmpty());
    // At 800ms, 400ms after the last request, the single load for the owner runs.
    timers->advance(1ms);
    blockingWait(consumer->whenIdle());
    EXPECT_EQ(loadedFor, QList<QUuid>{owner});
}

TEST_F(MacStoreRealtimeTest, EventsWhileTheStoreIsNotReadyAreDropped)
{
    makeReady();
    // Only the phase moves off ready; owner and authorization are untouched, so the drops below
    // come from the phase alone.
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
    const qint64 before = store->revision();
    consumer->reconcileRequested();
    consumer->taskUpserted(openTask("dropped"));
    consumer->taskDeleted(QUuid::createUuid());
    // A full second covers the 400ms refresh delay, so an accepted reconcile would have loaded by
    // now.
    timers->advance(1s);
    EXPECT_TRUE(loadedFor.isEmpty());
    EXPECT_EQ(store->revision(), before);
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
}

TEST_F(MacStoreRealtimeTest, AnUpsertRefetchesRanksOnlyWhenThePipelinePositionMoved)
{
    makeReady();
    TaskItem task = openTask("ranked", 2.0);
    hold(task);

    consumer->taskUpserted(task); // same position
    timers->advance(1s);
    EXPECT_EQ(rankFetches, 0);

    TaskItem completed = task;
    completed.isCompleted = true;
    completed.completedAt = wallClock->now();
    // Completing the task clears its position, which counts as a move and leads to one refetch
    // 400ms later.
    completed.pipelinePosition.reset();
    consumer->taskUpserted(completed);
    timers->advance(400ms);
    EXPECT_EQ(rankFetches, 1);

    consumer->taskUpserted(openTask("outside the pipeline"));
    timers->advance(1s);
    EXPECT_EQ(rankFetches, 1);
}

TEST_F(MacStoreRealtimeTest, RankRefetchKeepsOnlyRanksOfHeldTasks)
{
    makeReady();
    const TaskItem held = openTask("held", 1.0);
    hold(held);
    const TaskItem elsewhere = openTask("not held");
    fetchedRanks = {rankOf(held, owner), rankOf(elsewhere, owner)};

    ranks->schedule();
    timers->advance(400ms);
    const qint64 before = store->revision();
    // The expectations right after show that the answer is applied before answerRanks returns, as
    // exactly one revision.
    answerRanks();
    ASSERT_EQ(store->state().ranks.size(), 1);
    EXPECT_EQ(store->state().ranks.at(0).taskId, held.id);
    EXPECT_EQ(store->revision(), before + 1);
}

TEST_F(MacStoreRealtimeTest, RankAnswerArrivingAfterTheWorkspaceChangedIsDropped)
{
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
    };
    // Each case disturbs the store after the fetch is sent and before it answers; in every one,
    // the answer must leave ranks and revision as they were.
    const QList<Case> cases{
        {"owner changed", [this] { MacDataStoreTestPeer::setOwner(*store, QUuid::createUuid()); }},
        {"no longer ready",
         [this] {
             MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
         }},
        {"access revoked", [this] { MacDataStoreTestPeer::state(*store).authorizationInvalidated = true; }},
        {"cancelled", [this] { ranks->cancel(); }},
        {"newer refetch", [this] { ranks->schedule(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a revoked flag the previous case may have left before the store is made ready
        // again.
        MacDataStoreTestPeer::state(*store).authorizationInvalidated = false;
        makeReady();
        const TaskItem held = openTask("held", 1.0);
        hold(held);
        MacDataStoreTestPeer::state(*store).ranks = {};
        fetchedRanks = {rankOf(held, owner)};
        ranks->schedule();
        // 400ms lets the scheduled fetch start and park on rankAnswer, so meanwhile strikes while
        // it is in flight.
        timers->advance(400ms);
        c.meanwhile();
        const qint64 before = store->revision();
        answerRanks();
        EXPECT_TRUE(store->state().ranks.isEmpty());
        EXPECT_EQ(store->revision(), before);
        // Cancels any refetch the case left scheduled, such as the newer one, so it cannot answer
        // into the next case.
        ranks->cancel();
    }
}

TEST_F(MacStoreRealtimeTest, FailedRankRefetchLeavesRanksAlone)
{
    makeReady();
    const TaskItem held = openTask("held", 1.0);
    hold(held);
    MacDataStoreTestPeer::state(*store).ranks = StoreList<TaskPipelineRank>::fromList({rankOf(held, owner)});
    // The fetch throws once answered, and the one rank preloaded above must remain.
    rankFetchFails = true;
    ranks->schedule();
    timers->advance(400ms);
    answerRanks();
    EXPECT_EQ(store->state().ranks.size(), 1);
}

TEST_F(MacStoreRealtimeTest, DeleteOfAnUnheldTaskChangesNothingButIsHandled)
{
    makeReady();
    const TaskItem held = openTask("held");
    hold(held);
    consumer->taskDeleted(QUuid::createUuid());
    EXPECT_EQ(store->state().activeTasks.size(), 1);
    consumer->taskDeleted(held.id);
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
}

TEST_F(MacStoreRealtimeTest, RevocationTearsDownPurgesAndReloadsOnceForTheSameOwner)
{
    makeReady();
    hold(openTask("secret"));
    // Records a deletion so the ledger holds something the revocation must clear.
    MacDataStoreTestPeer::projectLedger(*store).recordDeletion(teamProject, owner);
    consumer->authorizationInvalidated();
    consumer->reconcileRequested(); // waits behind the revocation

    EXPECT_EQ(store->phase(), MacDataStore::Phase::makeFailed(MacDataStore::accessChangedMessage));
    EXPECT_TRUE(store->state().authorizationInvalidated);
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_EQ(store->ownerId(), owner);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 0u);
    // Teardown runs in this order and stops at the purge, which waits on purgeDone.
    EXPECT_EQ(steps, (QStringList{"cancel background", "revoke directory", "clear scroll", "purge"}));
    // Two are pending: the revocation parked in its purge and the reconcile queued behind it.
    EXPECT_EQ(consumer->pendingCount(), 2);
    EXPECT_TRUE(loadedFor.isEmpty());

    purgeDone.set();
    blockingWait(consumer->whenIdle());
    // Once the purge ends, exactly one load follows, for the same owner.
    EXPECT_EQ(loadedFor, QList<QUuid>{owner});
}

TEST_F(MacStoreRealtimeTest, RevocationWithoutOwnerDoesNothingAndSignOutDuringPurgeStopsTheReload)
{
    consumer->authorizationInvalidated();
    blockingWait(consumer->whenIdle());
    EXPECT_TRUE(steps.isEmpty());

    makeReady();
    consumer->authorizationInvalidated();
    // Signing out while the purge waits leaves no owner to reload for when the purge ends.
    MacDataStoreTestPeer::setOwner(*store, std::nullopt);
    purgeDone.set();
    blockingWait(consumer->whenIdle());
    EXPECT_TRUE(loadedFor.isEmpty());
}

class MacStoreFeedEventTest : public StoreSyncFixture {
protected:
    // The activity feed's prefetch callback records each set of ids it is asked for, so tests can
    // count prefetches per upsert.
    MacStoreFeedEventTest()
        : activity(*store, [this](const QSet<QUuid> &ids) { prefetched.append(ids); }), working(*store)
    {
    }

    ActivityEvent row(const char *action, std::optional<qint64> second) const
    {
        ActivityEvent event;
        event.id = QUuid::createUuid();
        event.userId = owner;
        event.action = action;
        event.targetType = ActivityEvent::TargetType::user;
        event.targetId = owner;
        event.targetName = "someone";
        // An undated row keeps createdAt unset; a dated one gets whole seconds as microseconds, so
        // 20 becomes 20,000,000.
        if (second)
            event.createdAt = Timestamp::fromMicros(*second * 1'000'000);
        return event;
    }

    QStringList actions() const
    {
        QStringList names;
        for (const ActivityEvent &event : store->state().activity)
            names.append(event.action);
        return names;
    }

    MacStoreActivityFeed activity;
    MacStorePipelineWorkingFeed working;
    QList<QSet<QUuid>> prefetched;
};

TEST_F(MacStoreFeedEventTest, ActivityRowsArePlacedByTimeNewestFirst)
{
    makeReady();
    // Preloaded list, already newest first, with one undated row at the end.
    MacDataStoreTestPeer::state(*store).activity = {row("middle", 20), row("undated", std::nullopt)};
    activity.handleUpserted(row("newest", 30));
    activity.handleUpserted(row("oldest", 10));
    activity.handleUpserted(row("also undated", std::nullopt));
    // Dated rows sort newest first and undated ones go last, the new undated row after the held
    // one; each of the three upserts asked for one prefetch.
    EXPECT_EQ(actions(), (QStringList{"newest", "middle", "oldest", "undated", "also undated"}));
    EXPECT_EQ(prefetched.size(), 3);

    // Index 2 is "oldest" at 10s; moved to 40s it becomes the newest, so the upsert replaces it,
    // keeping five rows, and re-sorts it to the front.
    ActivityEvent moved = store->state().activity.at(2);
    moved.createdAt = Timestamp::fromMicros(40'000'000);
    activity.handleUpserted(moved);
    EXPECT_EQ(actions(), (QStringList{"oldest", "newest", "middle", "undated", "also undated"}));
}

TEST_F(MacStoreFeedEventTest, ActivityThatChangesNothingLeavesTheStoreAlone)
{
    makeReady();
    // 100 rows from 1000s down to 901s, newest first.
    for (int second = 1000; second > 900; --second)
        MacDataStoreTestPeer::state(*store).activity.append(row("held", second));
    const qint64 before = store->revision();
    // With 100 rows held, a row older than every one of them is not added, and below a row without
    // id is ignored.
    activity.handleUpserted(row("older than all", 1));
    activity.handleDeleted(QUuid::createUuid());
    ActivityEvent noId = row("no id", 5000);
    noId.id.reset();
    activity.handleUpserted(noId);
    EXPECT_EQ(store->state().activity.size(), 100);
    EXPECT_EQ(store->revision(), before);
    EXPECT_TRUE(prefetched.isEmpty());

    // A newer row enters at the front while the size stays 100, so the oldest held row is dropped.
    activity.handleUpserted(row("newest", 2000));
    EXPECT_EQ(store->state().activity.size(), 100);
    EXPECT_EQ(store->state().activity.first().action, "newest");
    activity.handleDeleted(*store->state().activity.first().id);
    EXPECT_EQ(store->state().activity.size(), 99);
    // Two revisions, the newer row and the delete; the three ignored writes added none.
    EXPECT_EQ(store->revision(), before + 2);
}

TEST_F(MacStoreFeedEventTest, ActivityBeforeTheFeedsLoadedIsDropped)
{
    makeReady();
    // Only the feeds flag is cleared; the store stays ready.
    MacDataStoreTestPeer::state(*store).feedsReady = false;
    activity.handleUpserted(row("early", 1));
    EXPECT_TRUE(store->state().activity.isEmpty());
}

TEST_F(MacStoreFeedEventTest, WorkingRowsAreKeptOnlyForRankedOpenTasks)
{
    makeReady();
    const TaskItem task = openTask("in the pipeline", 1.0);
    hold(task);
    const TaskPipelineWorking mark{task.id, owner, wallClock->now(), wallClock->now()};

    // The task has no rank yet, so its working row is refused.
    working.handleUpserted(mark);
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());

    MacDataStoreTestPeer::state(*store).ranks = StoreList<TaskPipelineRank>::fromList({{task.id, owner, 1.0, {}, {}}});
    working.handleUpserted(mark);
    TaskPipelineWorking later = mark;
    later.workingUntil = Timestamp::fromMicros(mark.workingUntil.micros() + 60'000'000);
    // The same task and user with a later end replaces the row instead of adding a second.
    working.handleUpserted(later);
    ASSERT_EQ(store->state().pipelineWorking.size(), 1);
    EXPECT_EQ(store->state().pipelineWorking.at(0), later);

    const qint64 before = store->revision();
    // A delete for another user matches nothing and bumps no revision.
    working.handleDeleted(task.id, QUuid::createUuid());
    EXPECT_EQ(store->revision(), before);
    working.handleDeleted(task.id, owner);
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
    EXPECT_EQ(store->revision(), before + 1);
}

TEST_F(MacStoreFeedEventTest, WorkingRowsBeforeTheFirstLoadAreDropped)
{
    makeReady();
    // Rank, open task and ready store below match the accepted case, so only this cleared flag
    // refuses the row.
    MacDataStoreTestPeer::state(*store).pipelineWorkingReady = false;
    const TaskItem task = openTask("in the pipeline", 1.0);
    hold(task);
    MacDataStoreTestPeer::state(*store).ranks = StoreList<TaskPipelineRank>::fromList({{task.id, owner, 1.0, {}, {}}});
    working.handleUpserted({task.id, owner, wallClock->now(), wallClock->now()});
    EXPECT_TRUE(store->state().pipelineWorking.isEmpty());
}

} // namespace
