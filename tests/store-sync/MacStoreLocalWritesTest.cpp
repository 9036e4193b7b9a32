#include "StoreSyncFixture.h"

#include "store/MacNotificationTaskResolver.h"
#include "store/MacStoreLocalWrites.h"

#include <gtest/gtest.h>

namespace {

using Writes = MacStoreLocalWrites;

class MacStoreLocalWritesTest : public StoreSyncFixture {
protected:
    CalendarItem event(const char *title, const char *start) const
    {
        CalendarItem item;
        item.id = QUuid::createUuid();
        item.title = title;
        item.startDate = start;
        item.projectId = teamProject;
        return item;
    }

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
    Writes::applyCalendarItem(*store, event("noon", "2026-03-02"), owner);
    Writes::applyCalendarItem(*store, event("morning", "2026-03-02T09:00:00Z"), owner);
    Writes::applyCalendarItem(*store, event("also noon", "2026-03-02T12:00:00.000Z"), owner);
    Writes::applyCalendarItem(*store, event("earlier day", "2026-03-01"), owner);
    QStringList titles;
    for (const CalendarItem &item : store->calendarItems)
        titles.append(item.title);
    EXPECT_EQ(titles, (QStringList{"earlier day", "morning", "noon", "also noon"}));
}

TEST_F(MacStoreLocalWritesTest, WritesOfAnotherUserOrANotReadyStoreAreRefused)
{
    makeReady();
    const qint64 before = store->revision();
    Writes::applyCalendarItem(*store, event("foreign", "2026-03-02"), QUuid::createUuid());
    store->authorizationInvalidated = true;
    Writes::applyCalendarItem(*store, event("revoked", "2026-03-02"), owner);
    store->authorizationInvalidated = false;
    store->setPhase({MacDataStore::Phase::loading, {}});
    Writes::applyCycleTracker(*store, tracker("loading", 1, teamProject), owner);
    EXPECT_TRUE(store->calendarItems.isEmpty());
    EXPECT_TRUE(store->cycleTrackers.isEmpty());
    EXPECT_EQ(store->revision(), before);
}

TEST_F(MacStoreLocalWritesTest, MilestonesNeedAVisibleProjectAndTrackersOnlyAKnownOne)
{
    makeReady();
    const QUuid archived = QUuid::createUuid();
    store->knownProjectIds.insert(archived);
    TrackerStep step;
    step.id = QUuid::createUuid();
    step.projectId = archived;
    Writes::applyTrackerStep(*store, step, owner);
    EXPECT_TRUE(store->trackerStepsByProject.isEmpty());
    Writes::applyCycleTracker(*store, tracker("Quota", 1, archived), owner);
    EXPECT_EQ(store->cycleTrackers.size(), 1);

    step.projectId = teamProject;
    Writes::applyTrackerStep(*store, step, owner);
    EXPECT_EQ(store->trackerStepsByProject.value(teamProject).size(), 1);
    const qint64 before = store->revision();
    Writes::removeTrackerStep(*store, QUuid::createUuid(), owner);
    Writes::removeCycleTracker(*store, QUuid::createUuid(), owner);
    EXPECT_EQ(store->revision(), before);
    Writes::removeTrackerStep(*store, step.id, owner);
    EXPECT_TRUE(store->trackerStepsByProject.value(teamProject).isEmpty());
}

TEST_F(MacStoreLocalWritesTest, TrackersAtOnePositionOrderByNameWhateverTheCase)
{
    makeReady();
    Writes::applyCycleTracker(*store, tracker("beta", 1, teamProject), owner);
    Writes::applyCycleTracker(*store, tracker("Alpha", 1, teamProject), owner);
    Writes::applyCycleTracker(*store, tracker("first", 0, teamProject), owner);
    QStringList names;
    for (const CycleTracker &row : store->cycleTrackers)
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"first", "Alpha", "beta"}));
}

TEST_F(MacStoreLocalWritesTest, PostedCommentsJoinOnlyLoadedCommentListsOnce)
{
    makeReady();
    Comment comment;
    comment.id = QUuid::createUuid();
    comment.projectId = teamProject;
    Writes::applyComment(*store, comment, owner);
    EXPECT_FALSE(store->commentsByProject.contains(teamProject));

    Comment older;
    older.id = QUuid::createUuid();
    older.projectId = teamProject;
    store->commentsByProject.insert(teamProject, {older});
    Writes::applyComment(*store, comment, owner);
    const qint64 after = store->revision();
    Writes::applyComment(*store, comment, owner);
    ASSERT_EQ(store->commentsByProject.value(teamProject).size(), 2);
    EXPECT_EQ(store->commentsByProject.value(teamProject).first().id, comment.id);
    EXPECT_EQ(store->revision(), after);
}

TEST_F(MacStoreLocalWritesTest, ATaskMovedFromATeamProjectToAPersonalOneLeavesTheTeamLists)
{
    makeReady();
    const QUuid personal = QUuid::createUuid();
    store->knownProjectIds.insert(personal);
    store->personalProjectIds.insert(personal);
    TaskItem task = openTask("moved");
    hold(task);
    store->focusTasks.insertOrdered(task);
    store->completedByProject.insert(teamProject, StoreList<TaskItem>::fromList({task}));
    task.projectId = personal;

    MacNotificationTaskResolver::upsertMovedTask(*store, task, teamProject);
    EXPECT_TRUE(store->activeTasks.isEmpty());
    EXPECT_TRUE(store->focusTasks.isEmpty());
    EXPECT_TRUE(store->completedByProject.value(teamProject).isEmpty());
    ASSERT_EQ(store->personalActiveTasks.size(), 1);
    EXPECT_EQ(store->personalActiveTasks.at(0).projectId, personal);
}

} // namespace
