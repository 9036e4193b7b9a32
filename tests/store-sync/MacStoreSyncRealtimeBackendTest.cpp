/*
 * Checks that task and activity rows another member changes reach Maya's loaded store by their
 * ids. SetUp subscribes both realtime streams before the cold load. Each test then connects its
 * own listener to a service's `events` signal. Because that listener is connected after the
 * store's own handling, it can record the store's held row and revision for each event. Rows are
 * filtered by the fixture's `marker` or by the test's own ids, so other traffic on the shared
 * backend is ignored.
 */
#include "StoreSyncBackendFixture.h"

#include "services/tasks/TaskRepository.h"
#include "services/workspace/ActivityLogService.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

// Maya's loaded store follows her realtime streams while Theo, who shares "Website Relaunch"
// with her, changes rows from his own client. Each event is looked at the moment the store has
// handled it, so what the store shows then is the event's doing and not a later reload's.
class MacStoreSyncRealtimeBackendTest : public StoreSyncBackendFixture {
protected:
    // What the store showed of one row right after one of its events.
    struct Handled {
        // True for an upsert event, false for a delete.
        bool upsert = false;
        // For an upsert, the title the store held for the row, if any; for a delete, "still held"
        // if the row was not removed, otherwise nullopt.
        std::optional<std::string> heldTitle;
        // The store's revision right after the event, so a test can check that every event moved
        // it.
        qint64 revision = 0;
    };

    // Realtime is followed before the load, so the channel's first reconcile request finds a cold
    // store and does not start a second load.
    void SetUp() override
    {
        followRealtime();
        loadWorkspace();
    }

    // A second signed-in client; rows written through it reach Maya only over the backend's
    // realtime streams.
    std::unique_ptr<zelvor::backend::BackendClient> theo = DemoBackend::signedIn(QStringLiteral("theo"));
    TaskRepository theoTasks{*theo};
};

TEST_F(MacStoreSyncRealtimeBackendTest, AnotherMembersTaskInsertRenameAndDeleteApplyById)
{
    std::optional<QUuid> created;
    QList<Handled> handled;
    // Only upserts whose title carries `marker` count, so task traffic from other programs on the
    // backend never adds an entry.
    QObject::connect(&tasksRealtime, &TasksRealtimeService::events, store.get(), [&](const TaskRealtimeEvent &event) {
        if (event.kind == TaskRealtimeEvent::Kind::upserted && event.task->title.startsWith(marker)) {
            const TaskItem *held = store->state().activeTasks.findKey(event.task->id);
            handled.append({true, held ? std::optional(held->title.toStdString()) : std::nullopt, store->revision()});
        } else if (event.kind == TaskRealtimeEvent::Kind::deleted && event.deletedId == created) {
            const bool held = store->state().activeTasks.containsKey(event.deletedId);
            handled.append({false, held ? std::optional<std::string>("still held") : std::nullopt, store->revision()});
        }
    });
    // The baseline for the first event's revision check.
    const qint64 before = store->revision();

    const Project project = heldProject(DemoBackend::websiteRelaunch);
    const TaskItem task = zelvor::testing::run(theoTasks.createTask(marker + QStringLiteral(" draft"), project, {}, 0,
                                                                    std::nullopt, std::nullopt, std::nullopt));
    created = task.id;
    // Each change waits for its own event before the next is sent, so `handled` is in insert,
    // rename, delete order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 1; }, eventTimeoutMs));
    zelvor::testing::run(theoTasks.renameTask(task.id, marker + QStringLiteral(" final")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 2; }, eventTimeoutMs));
    zelvor::testing::run(theoTasks.deleteTask(task.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 3; }, eventTimeoutMs));

    EXPECT_TRUE(handled[0].upsert);
    EXPECT_EQ(handled[0].heldTitle, (marker + QStringLiteral(" draft")).toStdString());
    EXPECT_TRUE(handled[1].upsert);
    EXPECT_EQ(handled[1].heldTitle, (marker + QStringLiteral(" final")).toStdString());
    EXPECT_FALSE(handled[2].upsert);
    EXPECT_EQ(handled[2].heldTitle, std::nullopt);
    // Strictly rising revisions show each event changed the store by itself rather than through
    // one later reload.
    EXPECT_GT(handled[0].revision, before);
    EXPECT_GT(handled[1].revision, handled[0].revision);
    EXPECT_GT(handled[2].revision, handled[1].revision);
    // Counts every entry under the deleted id; zero means neither the draft nor the renamed copy
    // is left behind.
    int copies = 0;
    store->state().activeTasks.forEachWithKey(task.id, [&](const TaskItem &) { ++copies; });
    EXPECT_EQ(copies, 0);
}

TEST_F(MacStoreSyncRealtimeBackendTest, AnotherMembersActivityJoinsAndLeavesTheLoadedFeed)
{
    // The loaded activity feed must be in place before Theo's row is logged, or the row could
    // arrive through the load instead of the event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->state().feedsReady; }, eventTimeoutMs));
    const QString title = marker + QStringLiteral(" brief");
    const TaskItem task = zelvor::testing::run(theoTasks.createTask(title, heldProject(DemoBackend::websiteRelaunch),
                                                                    {}, 0, std::nullopt, std::nullopt, std::nullopt));
    // Finds a row by id in the store's current activity list; the result is compared against
    // `cend()` for "not held".
    const auto heldRow = [&](const QUuid &id) {
        return std::find_if(store->state().activity.cbegin(), store->state().activity.cend(),
                            [&](const ActivityEvent &row) { return row.id == id; });
    };
    std::optional<QUuid> rowId;
    QList<bool> heldAfterEvent;
    QObject::connect(&activityRealtime, &MacActivityRealtimeService::events, store.get(),
                     [&](const MacActivityRealtimeEvent &event) {
                         // Theo's log row is recognised by its target being the test's task; its
                         // id is kept for matching the later delete.
                         if (event.kind == MacActivityRealtimeEvent::Kind::upserted
                             && event.event->targetId == task.id) {
                             rowId = event.event->id;
                             heldAfterEvent.append(heldRow(*rowId) != store->state().activity.cend());
                         } else if (event.kind == MacActivityRealtimeEvent::Kind::deleted && event.deletedId == rowId) {
                             heldAfterEvent.append(heldRow(*rowId) != store->state().activity.cend());
                         }
                     });

    ActivityLogService theoLog(*theo);
    theoLog.log(DemoBackend::theo, QStringLiteral("created task"), ActivityEvent::TargetType::task, task.id, title);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldAfterEvent.size() == 1; }, eventTimeoutMs));
    // Exactly one recorded entry, and it is true: the upsert added the row to the store.
    EXPECT_EQ(heldAfterEvent, QList<bool>{true});
    const auto held = heldRow(*rowId);
    ASSERT_NE(held, store->state().activity.cend());
    EXPECT_EQ(held->userId, DemoBackend::theo);
    EXPECT_EQ(held->targetName, title);

    // Activity rows are never rewritten or removed by their authors; the service role does it.
    auto admin = DemoBackend::service();
    zelvor::testing::run(
        admin->from(QStringLiteral("activity_log")).remove().eq(QStringLiteral("id"), *rowId).execute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldAfterEvent.size() == 2; }, eventTimeoutMs));
    // The delete event removed the row, so the second entry is false.
    EXPECT_EQ(heldAfterEvent, (QList<bool>{true, false}));
}

} // namespace
