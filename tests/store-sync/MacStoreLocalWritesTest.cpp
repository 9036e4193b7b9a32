/*
 * Drives the store's local write paths through a ready store. It checks the guards each write must
 * pass, the order kept in the lists it writes to, and the revision count and change records it
 * leaves. Each test calls makeReady, writes through store methods and reads state().
 * MacDataStoreTestPeer reaches into private state to set up what no public write could make, such
 * as a revoked flag, a loading phase or a preloaded list. The last test calls the read-mark
 * helpers of MacStoreLocalWrites directly on plain lists.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "store/MacNotificationTaskResolver.h"
#include "store/MacStoreLocalWrites.h"

#include <gtest/gtest.h>

namespace {

using Writes = MacStoreLocalWrites;

class MacStoreLocalWritesTest : public StoreSyncFixture {
protected:
    // Builds a calendar item in teamProject with a fresh id, so each apply adds a new row rather
    // than replacing one.
    CalendarItem event(const char *title, const char *start) const
    {
        CalendarItem item;
        item.id = QUuid::createUuid();
        item.title = title;
        item.startDate = start;
        item.projectId = teamProject;
        return item;
    }

    // Builds a tracker with a fresh id, leaving position and project to the caller because
    // ordering and project checks are what the tests vary.
    CycleTracker tracker(const char *name, qint64 position, QUuid project) const
    {
        CycleTracker row;
        row.id = QUuid::createUuid();
        row.name = name;
        row.position = position;
        row.projectId = project;
        return row;
    }
};

TEST_F(MacStoreLocalWritesTest, CalendarItemsStayInStartOrderAndEqualStartsKeepArrivalOrder)
{
    makeReady();
    // The expected order holds only if a date-only start sorts after 09:00 and ties with 12:00
    // that day, and a tie keeps the earlier arrival, "noon", ahead of "also noon".
    store->applyCalendarItem(event("noon", "2026-03-02"), owner);
    store->applyCalendarItem(event("morning", "2026-03-02T09:00:00Z"), owner);
    store->applyCalendarItem(event("also noon", "2026-03-02T12:00:00.000Z"), owner);
    store->applyCalendarItem(event("earlier day", "2026-03-01"), owner);
    QStringList titles;
    for (const CalendarItem &item : store->state().calendarItems)
        titles.append(item.title);
    EXPECT_EQ(titles, (QStringList{"earlier day", "morning", "noon", "also noon"}));
}

TEST_F(MacStoreLocalWritesTest, WritesOfAnotherUserOrANotReadyStoreAreRefused)
{
    makeReady();
    const qint64 before = store->revision();
    store->applyCalendarItem(event("foreign", "2026-03-02"), QUuid::createUuid());
    // Each refusal is set up alone: the flag is cleared before the phase changes, so the loading
    // write is refused for its phase and not for revocation.
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = true;
    store->applyCalendarItem(event("revoked", "2026-03-02"), owner);
    MacDataStoreTestPeer::state(*store).authorizationInvalidated = false;
    MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::loading, {}});
    store->applyCycleTracker(tracker("loading", 1, teamProject), owner);
    EXPECT_TRUE(store->state().calendarItems.isEmpty());
    EXPECT_TRUE(store->state().cycleTrackers.isEmpty());
    // An unchanged revision shows that none of the three refused writes counted as a change.
    EXPECT_EQ(store->revision(), before);
}

TEST_F(MacStoreLocalWritesTest, MilestonesNeedAVisibleProjectAndTrackersOnlyAKnownOne)
{
    makeReady();
    const QUuid archived = QUuid::createUuid();
    // Only added to the known ids, not made visible: the step below is refused while a tracker in
    // the same project is accepted.
    MacDataStoreTestPeer::state(*store).knownProjectIds.insert(archived);
    TrackerStep step;
    step.id = QUuid::createUuid();
    step.projectId = archived;
    store->applyTrackerStep(step, owner);
    EXPECT_TRUE(store->state().trackerStepsByProject.isEmpty());
    store->applyCycleTracker(tracker("Quota", 1, archived), owner);
    EXPECT_EQ(store->state().cycleTrackers.size(), 1);

    step.projectId = teamProject;
    store->applyTrackerStep(step, owner);
    EXPECT_EQ(store->state().trackerStepsByProject.value(teamProject).size(), 1);
    const qint64 before = store->revision();
    // Removing ids the store does not hold is a no-op and bumps no revision.
    store->removeTrackerStep(QUuid::createUuid(), owner);
    store->removeCycleTracker(QUuid::createUuid(), owner);
    EXPECT_EQ(store->revision(), before);
    store->removeTrackerStep(step.id, owner);
    EXPECT_TRUE(store->state().trackerStepsByProject.value(teamProject).isEmpty());
}

TEST_F(MacStoreLocalWritesTest, TrackersAtOnePositionOrderByNameWhateverTheCase)
{
    makeReady();
    store->applyCycleTracker(tracker("beta", 1, teamProject), owner);
    store->applyCycleTracker(tracker("Alpha", 1, teamProject), owner);
    // Position 0 goes first whatever its name; names only break the tie between the two rows at
    // position 1.
    store->applyCycleTracker(tracker("first", 0, teamProject), owner);
    QStringList names;
    for (const CycleTracker &row : store->state().cycleTrackers)
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"first", "Alpha", "beta"}));
}

TEST_F(MacStoreLocalWritesTest, PostedCommentsJoinOnlyLoadedCommentListsOnce)
{
    makeReady();
    Comment comment;
    comment.id = QUuid::createUuid();
    comment.projectId = teamProject;
    store->applyComment(comment, owner);
    // A comment for a project whose list was never loaded creates no list.
    EXPECT_FALSE(store->state().commentsByProject.contains(teamProject));

    Comment older;
    older.id = QUuid::createUuid();
    older.projectId = teamProject;
    MacDataStoreTestPeer::state(*store).commentsByProject.insert(teamProject, {older});
    store->applyComment(comment, owner);
    const qint64 after = store->revision();
    // Applying the same id again neither duplicates it nor counts as a change; the new comment
    // sits first, ahead of the preloaded one.
    store->applyComment(comment, owner);
    ASSERT_EQ(store->state().commentsByProject.value(teamProject).size(), 2);
    EXPECT_EQ(store->state().commentsByProject.value(teamProject).first().id, comment.id);
    EXPECT_EQ(store->revision(), after);
}

TEST_F(MacStoreLocalWritesTest, ATaskMovedFromATeamProjectToAPersonalOneLeavesTheTeamLists)
{
    makeReady();
    const QUuid personal = QUuid::createUuid();
    MacDataStoreTestPeer::state(*store).knownProjectIds.insert(personal);
    MacDataStoreTestPeer::state(*store).personalProjectIds.insert(personal);
    TaskItem task = openTask("moved");
    hold(task);
    MacDataStoreTestPeer::state(*store).focusTasks.insertOrdered(task);
    MacDataStoreTestPeer::state(*store).completedByProject.insert(teamProject, StoreList<TaskItem>::fromList({task}));
    task.projectId = personal;

    // The second argument is the project the task left, so the store knows which team-side lists
    // to drop it from.
    store->upsertMovedTask(task, teamProject);
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_TRUE(store->state().focusTasks.isEmpty());
    EXPECT_TRUE(store->state().completedByProject.value(teamProject).isEmpty());
    ASSERT_EQ(store->state().personalActiveTasks.size(), 1);
    EXPECT_EQ(store->state().personalActiveTasks.at(0).projectId, personal);
}

// Each revision names what it changed: the task written, also when it moved into a project the
// store knows but does not list and so only left the lists it was in.
TEST_F(MacStoreLocalWritesTest, EachRevisionNamesTheTasksItChanged)
{
    makeReady();
    const QUuid hidden = QUuid::createUuid();
    MacDataStoreTestPeer::state(*store).knownProjectIds.insert(hidden);
    TaskItem task = openTask("named");
    hold(task);
    QList<MacStoreChange> changes;
    QObject::connect(store.get(), &MacDataStore::changed,
                     [&changes](const MacStoreChange &change) { changes.append(change); });

    task.title = QStringLiteral("renamed");
    store->upsertTask(task);
    task.projectId = hidden;
    store->upsertMovedTask(task, teamProject);
    store->removeTasks({task.id});

    const MacStoreChange named = MacStoreChange::ofTasks({task.id});
    // One record per write, all equal, since each of the three writes touched only this task id.
    EXPECT_EQ(changes, (QList<MacStoreChange>{named, named, named}));
    EXPECT_TRUE(store->state().activeTasks.isEmpty());
    EXPECT_EQ(store->lastChange(), named);
}

} // namespace

namespace {

// A refresh that began before a read mark was written brings the older read time or none: the
// page's mark stays, so a task marked read does not turn unread again until someone posts.
TEST(MacStoreReadMarksTest, AFetchNeverTakesBackALaterReadMark)
{
    const QUuid user = QUuid::createUuid();
    const QUuid marked = QUuid::createUuid();
    const QUuid pending = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const Timestamp early = Timestamp::fromSeconds(1'000);
    const Timestamp late = Timestamp::fromSeconds(2'000);
    // Held marks: pending has no fetched counterpart, and other is older than its fetched mark.
    const QList<TaskView> held{{user, marked, late}, {user, pending, late}, {user, other, early}};
    const QList<TaskView> fetched{{user, marked, early}, {user, other, late}};

    const QList<TaskView> merged = MacStoreLocalWrites::laterReadMarks(held, fetched);

    // Per task the later time wins: marked keeps late over early and other takes late, while
    // pending, absent from the fetch, is kept and follows the fetched rows.
    const QList<TaskView> expected{{user, marked, late}, {user, other, late}, {user, pending, late}};
    EXPECT_EQ(merged, expected);

    // A refused write puts back exactly the marks its tasks had before.
    MacWorkspaceState state;
    state.taskViews = merged;
    // The marks of marked and pending are removed and the given earlier marks appended; pending
    // had none before, so it ends with no mark.
    MacStoreLocalWrites::restoreSeen(state, {marked, pending}, {{user, marked, early}});
    const QList<TaskView> restored{{user, other, late}, {user, marked, early}};
    EXPECT_EQ(state.taskViews, restored);
}

} // namespace
