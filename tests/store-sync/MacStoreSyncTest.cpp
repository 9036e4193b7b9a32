/*
 * Tests the assembled store sync over timers the test advances, with no backend or repositories.
 * Completed tasks queue their completers into one pending batch, which the 50 ms advance flushes.
 * A reopened task drops out of that batch. A sign-out reset empties the store, cancels the batch
 * and cache saves, and purges the cache once.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "store/MacStoreSync.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The assembled half without a backend: completer batching and the sign-out reset.
class MacStoreSyncTest : public StoreSyncFixture {
protected:
    MacStoreSyncTest()
    {
        MacStoreSync::Environment environment;
        environment.timers = timers;
        // Saves are ignored and purges only counted, so the sign-out test can check that exactly
        // one purge ran.
        environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; },
                             [this]() -> QCoro::Task<> {
                                 ++purges;
                                 co_return;
                             }};
        sync = std::make_unique<MacStoreSync>(*store, std::move(environment));
    }

    TaskItem completedTask(const QString &title) const
    {
        TaskItem task = openTask(title);
        task.isCompleted = true;
        task.completedAt = wallClock->now();
        task.completedBy = owner;
        return task;
    }

    std::unique_ptr<MacStoreSync> sync;
    int purges = 0;
};

TEST_F(MacStoreSyncTest, CompletersOfABurstOfCompletedTasksAreLookedUpAsOneBatch)
{
    makeReady();
    for (int index = 0; index < 10; ++index)
        store->upsertTask(completedTask(QStringLiteral("done %1").arg(index)));
    // The task is queued as completed, then reopened. The expected count of 10, not 11, shows the
    // reopened task leaves the pending batch.
    TaskItem reopened = completedTask("reopened");
    store->upsertTask(reopened);
    reopened.isCompleted = false;
    reopened.completedBy.reset();
    store->upsertTask(reopened);
    EXPECT_EQ(sync->completionActors().pending.size(), 10);
    EXPECT_TRUE(sync->completionActors().isScheduled);

    // Advancing the timers by 50 ms flushes the whole pending batch at once and clears the
    // schedule.
    timers->advance(50ms);
    EXPECT_TRUE(sync->completionActors().pending.isEmpty());
    EXPECT_FALSE(sync->completionActors().isScheduled);

    // A completion after the flush starts a fresh batch.
    store->upsertTask(completedTask("next batch"));
    EXPECT_TRUE(sync->completionActors().isScheduled);
}

TEST_F(MacStoreSyncTest, SignOutResetLeavesAnEmptyOwnerlessColdStoreAndPurgesTheCache)
{
    makeReady();
    hold(openTask("held"));
    store->upsertTask(completedTask("batched"));
    MacDataStoreTestPeer::projectLedger(*store).recordDeletion(teamProject, owner);
    const qint64 before = store->revision();

    sync->signOutReset();
    // The advance gives any batch or save timer left over from before the reset the chance to
    // fire.
    timers->advance(1s);
    EXPECT_FALSE(store->ownerId().has_value());
    EXPECT_TRUE(store->phase().is(MacDataStore::Phase::cold));
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_TRUE(store->state().projects.isEmpty());
    EXPECT_FALSE(sync->completionActors().isScheduled);
    EXPECT_EQ(MacDataStoreTestPeer::projectLedger(*store).revision, 0u);
    EXPECT_FALSE(MacDataStoreTestPeer::projectLedger(*store).ownerId.has_value());
    EXPECT_FALSE(sync->cacheSaves().isSavePending());
    // The reset bumps the revision exactly once, however much it clears.
    EXPECT_EQ(store->revision(), before + 1);
    EXPECT_EQ(purges, 1);
}

} // namespace
