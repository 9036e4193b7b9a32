/*
 * Tests MacCacheSaveScheduler over the fixture's store and fake timers. The cases cover
 * debouncing, refusals to save, payload contents, the order of saves and purges, and flushing or
 * purging at quit and sign-out. The fixture's cache operations record each payload in written and
 * a line in journal, and saves can be held on releaseSaves to keep an operation in flight. The
 * sync hooks forward to the scheduler, so the store's own changes schedule saves too.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/AsyncEvent.h"
#include "platform/async/BlockingWait.h"
#include "store/MacCacheSaveScheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zelvor::async::blockingWait;

namespace {

// Lets a test watch through the flag when a task finishes, without blocking on it. The returned
// task has to be kept alive by the caller.
QCoro::Task<> markWhenDone(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}

// What reached the disk, in order: a save names its payload, a purge is "purge".
class MacCacheSaveSchedulerTest : public StoreSyncFixture {
protected:
    MacCacheSaveSchedulerTest()
    {
        MacCacheSaveScheduler::CacheOperations operations{
            [this](MacDataCachePayload payload) -> QCoro::Task<> {
                if (holdSaves)
                    co_await releaseSaves.wait();
                written.append(payload);
                // The line counts the payload's active tasks; for example, the second change of a
                // test journals "save 2".
                journal.append(QStringLiteral("save %1").arg(payload.activeTasks.size()));
            },
            [this]() -> QCoro::Task<> {
                journal.append(QStringLiteral("purge"));
                co_return;
            },
        };
        scheduler = std::make_unique<MacCacheSaveScheduler>(*store, std::move(operations), timers);
        sync->onScheduleCacheSave = [this] { scheduler->scheduleCacheSave(); };
        sync->onCancelPendingSave = [this] { scheduler->cancelPendingSave(); };
        sync->onEnqueueCachePurge = [this] { scheduler->enqueueCachePurge(); };
    }

    // Adds an open task, bumps the store revision, then asks for a save, in that order.
    void change(const QString &title)
    {
        hold(openTask(title));
        MacDataStoreTestPeer::bumpRevision(*store);
        scheduler->scheduleCacheSave();
    }

    std::unique_ptr<MacCacheSaveScheduler> scheduler;
    QList<MacDataCachePayload> written;
    QStringList journal;
    bool holdSaves = false;
    zelvor::async::AsyncEvent releaseSaves;
};

// Changes come 1 s apart, so the quiet period keeps restarting. After the tenth change nothing is
// written at 1999 ms and the save comes at 2000 ms. The single payload holds all 10 tasks, and its
// savedAt equals the wall clock read just before the tenth change.
TEST_F(MacCacheSaveSchedulerTest, BurstOfChangesIsSavedOnceWithTheLastState)
{
    makeReady();
    Timestamp tenthChange;
    for (int change = 1; change <= 10; ++change) {
        tenthChange = wallClock->now();
        this->change(QStringLiteral("task %1").arg(change));
        timers->advance(1s);
    }
    EXPECT_TRUE(written.isEmpty());
    timers->advance(1999ms);
    EXPECT_TRUE(written.isEmpty());
    timers->advance(1ms);
    blockingWait(scheduler->whenIdle());

    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].activeTasks.size(), 10);
    EXPECT_EQ(written[0].savedAt, tenthChange);
    EXPECT_EQ(written[0].ownerId, owner);
    EXPECT_EQ(written[0].version, 1);
    EXPECT_FALSE(scheduler->isSavePending());
}

// Each case starts from a ready store not restored from disk and then breaks exactly one
// condition; scheduling afterwards must leave no save pending.
TEST_F(MacCacheSaveSchedulerTest, StoresThatMayNotBeSavedScheduleNothing)
{
    struct Case {
        const char *name;
        std::function<void(MacDataStore &)> arrange;
    };
    const QList<Case> cases{
        {"loading",
         [](MacDataStore &s) {
             MacDataStoreTestPeer::setPhase(s, {MacDataStore::Phase::loading, {}});
         }},
        {"cold",
         [](MacDataStore &s) {
             MacDataStoreTestPeer::setPhase(s, {MacDataStore::Phase::cold, {}});
         }},
        {"failed",
         [](MacDataStore &s) { MacDataStoreTestPeer::setPhase(s, MacDataStore::Phase::makeFailed("offline")); }},
        {"restored from disk", [](MacDataStore &s) { MacDataStoreTestPeer::state(s).isFromDisk = true; }},
        {"no owner", [](MacDataStore &s) { MacDataStoreTestPeer::setOwner(s, std::nullopt); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeReady();
        MacDataStoreTestPeer::state(*store).isFromDisk = false;
        c.arrange(*store);
        scheduler->scheduleCacheSave();
        EXPECT_FALSE(scheduler->isSavePending());
    }
}

// The save scheduled while the store was ready still runs after the phase turns to loading, and
// the later request adds no second write.
TEST_F(MacCacheSaveSchedulerTest, AnEarlierSaveStillHappensWhenTheStoreStopsBeingSaveable)
{
    makeReady();
    change("kept");
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
    scheduler->scheduleCacheSave();
    timers->advance(3s);
    blockingWait(scheduler->whenIdle());
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].activeTasks.size(), 1);
}

// With the ready flags down and recentlyCompletedTasks reset, the payload leaves those lists as
// nullopt. Once the flags are ready, the lists are present even when empty, which separates "not
// loaded" from "empty".
TEST_F(MacCacheSaveSchedulerTest, ListsNotYetLoadedStayAbsentInThePayload)
{
    makeReady();
    MacDataStoreTestPeer::state(*store).pipelineWorkingReady = false;
    MacDataStoreTestPeer::state(*store).personalTasksReady = false;
    MacDataStoreTestPeer::state(*store).recentlyCompletedTasks.reset();
    const MacDataCachePayload unloaded = MacCacheSaveScheduler::payloadOf(*store, wallClock->now());
    EXPECT_FALSE(unloaded.pipelineWorking.has_value());
    EXPECT_FALSE(unloaded.personalActiveTasks.has_value());
    EXPECT_FALSE(unloaded.personalFocusTasks.has_value());

    MacDataStoreTestPeer::state(*store).pipelineWorkingReady = true;
    MacDataStoreTestPeer::state(*store).personalTasksReady = true;
    const MacDataCachePayload loaded = MacCacheSaveScheduler::payloadOf(*store, wallClock->now());
    ASSERT_TRUE(loaded.pipelineWorking.has_value());
    EXPECT_TRUE(loaded.pipelineWorking->isEmpty());
    EXPECT_TRUE(loaded.personalActiveTasks.has_value());
    EXPECT_TRUE(loaded.personalFocusTasks.has_value());
}

// Save one is held inside the cache while the purge and save two queue behind it. Nothing is
// journalled until the release, and then the order is save 1, purge, save 2.
TEST_F(MacCacheSaveSchedulerTest, SavesAndPurgesRunInTheOrderAskedForAndNeverOverlap)
{
    makeReady();
    holdSaves = true;
    change("one");
    timers->advance(3s); // the save is handed on and waits inside the cache
    auto purged = scheduler->enqueueCachePurge();
    change("two");
    timers->advance(3s);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(purged.isFinished());

    releaseSaves.set();
    blockingWait(scheduler->whenIdle());
    EXPECT_EQ(journal, (QStringList{"save 1", "purge", "save 2"}));
    EXPECT_TRUE(purged.isFinished());
}

// purgeCacheAndWait drops the second change's pending save at once, and the purge waits behind the
// held first save. Advancing 10 s afterwards writes nothing more.
TEST_F(MacCacheSaveSchedulerTest, PurgeAndWaitDropsThePendingSaveAndWaitsForEarlierOperations)
{
    makeReady();
    holdSaves = true;
    change("written first");
    timers->advance(3s);
    change("never written");

    bool purgeReturned = false;
    auto waiter = markWhenDone(scheduler->purgeCacheAndWait(), &purgeReturned);
    EXPECT_FALSE(purgeReturned);
    EXPECT_FALSE(scheduler->isSavePending());
    releaseSaves.set();
    blockingWait(scheduler->whenIdle());
    EXPECT_TRUE(purgeReturned);
    timers->advance(10s);
    blockingWait(scheduler->whenIdle());
    EXPECT_EQ(journal, (QStringList{"save 1", "purge"}));
}

// flushLastSave takes the pending save off the timer and queues it immediately, but it still
// completes only after the held first save.
TEST_F(MacCacheSaveSchedulerTest, FlushWritesThePendingSaveAtOnceAfterEarlierOperations)
{
    makeReady();
    holdSaves = true;
    change("written first");
    timers->advance(3s);
    change("written at quit");

    bool flushed = false;
    auto waiter = markWhenDone(scheduler->flushLastSave(), &flushed);
    EXPECT_FALSE(scheduler->isSavePending());
    EXPECT_FALSE(flushed) << "the earlier save is still running";
    releaseSaves.set();
    blockingWait(scheduler->whenIdle());
    EXPECT_TRUE(flushed);
    EXPECT_EQ(journal, (QStringList{"save 1", "save 2"}));

    // With nothing pending it only waits for what is queued.
    blockingWait(scheduler->flushLastSave());
    EXPECT_EQ(journal.size(), 2);
}

// After the final flush, changes, a direct enqueueCacheSave and the store's own upsert all leave
// the journal unchanged. A purge still runs after the flush.
TEST_F(MacCacheSaveSchedulerTest, NoSaveReachesTheDiskAfterTheLastFlush)
{
    makeReady();
    change("seen at quit");
    blockingWait(scheduler->flushLastSave());
    EXPECT_FALSE(scheduler->acceptsSaves());

    // A write cancelled by quitting rolls back and asks for saves, directly or through the store.
    change("rolled back");
    scheduler->enqueueCacheSave(MacCacheSaveScheduler::payloadOf(*store, wallClock->now()));
    store->upsertTask(openTask("from a cancelled request"));
    EXPECT_FALSE(scheduler->isSavePending());
    timers->advance(10s);
    // A sign-out's purge still deletes the disk copy.
    blockingWait(scheduler->purgeCacheAndWait());
    EXPECT_EQ(journal, (QStringList{"save 1", "purge"}));
}

// The store is reset within the quiet period, and when the timer fires no payload is written.
TEST_F(MacCacheSaveSchedulerTest, NothingIsSavedWhenTheStoreIsGoneBeforeTheQuietPeriodEnds)
{
    makeReady();
    change("lost with the store");
    store.reset();
    timers->advance(3s);
    blockingWait(scheduler->whenIdle());
    EXPECT_TRUE(written.isEmpty());
}

// upsertTask reaches the scheduler through the onScheduleCacheSave hook set up in the constructor.
TEST_F(MacCacheSaveSchedulerTest, TheStoresOwnChangesReachTheSchedulerThroughItsHooks)
{
    makeReady();
    store->upsertTask(openTask("from a page"));
    EXPECT_TRUE(scheduler->isSavePending());
    timers->advance(3s);
    blockingWait(scheduler->whenIdle());
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].activeTasks.size(), 1);
}

} // namespace
