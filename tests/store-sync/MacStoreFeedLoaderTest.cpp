/*
 * Tests MacStoreFeedLoader with the fixture itself acting as its MacStoreFeedSources. Each fetch
 * returns a scripted list or throws for names in failing, and the activity fetch can be held on
 * release. The tests check which rows reach the store after startFeeds, that a failed feed keeps
 * its earlier rows, and that a superseded, re-owned or cancelled refresh writes nothing.
 */
#include "StoreSyncFixture.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/AsyncEvent.h"
#include "store/MacStoreFeedLoader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The feeds refresh's rules over scripted answers: what is written, filtered, kept or dropped.
class MacStoreFeedLoaderTest : public StoreSyncFixture, public MacStoreFeedSources {
protected:
    MacStoreFeedLoaderTest() { feeds = std::make_unique<MacStoreFeedLoader>(*store, this); }

    // The list is copied only after any hold ends, so a held fetch returns whatever activity holds
    // at the moment of release.
    QCoro::Task<QList<ActivityEvent>> fetchRecentActivity(int) override
    {
        co_await waitIfHeld();
        failIf("activity");
        co_return QList<ActivityEvent>(activity);
    }
    QCoro::Task<StatusUpdateRepository::LatestUpdates> fetchLatestUpdates(QList<QUuid>) override
    {
        failIf("updates");
        co_return StatusUpdateRepository::LatestUpdates{};
    }
    QCoro::Task<QList<TaskView>> fetchTaskViews(QUuid, QList<QUuid>) override
    {
        failIf("views");
        co_return QList<TaskView>{};
    }
    // Check-ins never fail here; the request is only recorded, so a test can tell whether
    // check-ins were asked for.
    QCoro::Task<QList<CheckIn>> fetchRecentCheckIns(QString, int) override
    {
        requests.append("check-ins");
        co_return QList<CheckIn>{};
    }
    QCoro::Task<QList<CalendarItem>> fetchCalendarItems() override
    {
        failIf("calendar");
        co_return QList<CalendarItem>(calendar);
    }
    QCoro::Task<QList<AppNotification>> fetchNotifications(QUuid) override
    {
        failIf("notifications");
        co_return QList<AppNotification>(notifications);
    }
    QCoro::Task<QList<TrackerStep>> fetchTrackerSteps(QList<QUuid>) override { co_return QList<TrackerStep>{}; }
    QCoro::Task<QList<CycleTracker>> fetchCycleTrackers() override { co_return QList<CycleTracker>{}; }
    // Records each id set asked for, in call order.
    QCoro::Task<> prefetchProfiles(QSet<QUuid> ids) override
    {
        prefetched.append(ids);
        co_return;
    }

    // Releases any held activity fetch so its coroutine can finish before the fixture's members
    // go.
    ~MacStoreFeedLoaderTest() override { release->set(); }

    QCoro::Task<> waitIfHeld()
    {
        if (holdActivity)
            co_await release->wait();
    }

    // Throws for any feed named in failing, which simulates an offline source.
    void failIf(const char *feed) const
    {
        if (failing.contains(feed))
            throw std::runtime_error("offline");
    }

    // A fresh event by the owner about the given target, with a new id on each call.
    ActivityEvent activityAbout(ActivityEvent::TargetType type, const QUuid &target) const
    {
        ActivityEvent event;
        event.id = QUuid::createUuid();
        event.userId = owner;
        event.action = "did";
        event.targetType = type;
        event.targetId = target;
        return event;
    }

    std::unique_ptr<MacStoreFeedLoader> feeds;
    QList<ActivityEvent> activity;
    QList<CalendarItem> calendar;
    QList<AppNotification> notifications;
    QStringList failing, requests;
    QList<QSet<QUuid>> prefetched;
    bool holdActivity = false;
    // Kept behind a pointer so that a test can replace the event once it has been set, giving the
    // next case one that is not yet set.
    std::unique_ptr<zelvor::async::AsyncEvent> release = std::make_unique<zelvor::async::AsyncEvent>();
};

// Activity about the held open task and about a user is kept, while activity about the completed
// task and about an unknown project is dropped. Calendar items keep the "Acme" item and the team
// project's event but drop "Other". The notification about the completed task is dropped. The
// second prefetch is {owner}, the author of the kept events.
TEST_F(MacStoreFeedLoaderTest, FeedsAreWrittenOnlyAboutWhatTheStoreHolds)
{
    makeReady();
    MacDataStoreTestPeer::state(*store).feedsReady = false;
    MacDataStoreTestPeer::state(*store).orgName = "Acme";
    const TaskItem open = openTask("open");
    hold(open);
    TaskItem completed = openTask("completed");
    completed.isCompleted = true;
    MacDataStoreTestPeer::state(*store).recentlyCompletedTasks->insertOrdered(completed);
    const QUuid elsewhere = QUuid::createUuid();
    activity = {activityAbout(ActivityEvent::TargetType::task, open.id),
                activityAbout(ActivityEvent::TargetType::task, completed.id),
                activityAbout(ActivityEvent::TargetType::project, elsewhere),
                activityAbout(ActivityEvent::TargetType::user, QUuid::createUuid())};
    CalendarItem ours, theirs, teamEvent;
    ours.id = QUuid::createUuid();
    ours.organizationName = "Acme";
    theirs.id = QUuid::createUuid();
    theirs.organizationName = "Other";
    teamEvent.id = QUuid::createUuid();
    teamEvent.projectId = teamProject;
    calendar = {ours, theirs, teamEvent};
    AppNotification aboutCompleted, general;
    aboutCompleted.id = QUuid::createUuid();
    aboutCompleted.taskId = completed.id;
    general.id = QUuid::createUuid();
    notifications = {aboutCompleted, general};

    feeds->startFeeds(owner, QString("Acme"), false);

    EXPECT_TRUE(store->state().feedsReady);
    EXPECT_TRUE(store->state().calendarItemsReady);
    ASSERT_EQ(store->state().activity.size(), 2);
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).activity[0].targetId, open.id);
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).activity[1].targetType, ActivityEvent::TargetType::user);
    ASSERT_EQ(store->state().calendarItems.size(), 2);
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).calendarItems[0].id, ours.id);
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).calendarItems[1].id, teamEvent.id);
    ASSERT_EQ(store->state().notifications.size(), 1);
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).notifications[0].id, general.id);
    EXPECT_TRUE(requests.isEmpty()); // check-ins are off
    ASSERT_EQ(prefetched.size(), 2); // the update authors, then the people of the feeds
    EXPECT_EQ(prefetched[1], QSet<QUuid>{owner});
}

// The first refresh succeeds with check-ins on. In the second, three feeds throw and their earlier
// rows stay, calendarItemsReady falls to false, feedsReady stays true, and the revision rises by
// exactly one.
TEST_F(MacStoreFeedLoaderTest, AFailedFeedKeepsItsPreviousRows)
{
    makeReady();
    const TaskItem open = openTask("open");
    hold(open);
    activity = {activityAbout(ActivityEvent::TargetType::task, open.id)};
    AppNotification general;
    general.id = QUuid::createUuid();
    notifications = {general};
    CalendarItem teamEvent;
    teamEvent.id = QUuid::createUuid();
    teamEvent.projectId = teamProject;
    calendar = {teamEvent};
    feeds->startFeeds(owner, QString("Acme"), true);
    EXPECT_EQ(requests, QStringList{"check-ins"});

    failing = {"activity", "notifications", "calendar"};
    activity.clear();
    notifications.clear();
    calendar.clear();
    const qint64 before = store->revision();
    feeds->startFeeds(owner, QString("Acme"), true);
    EXPECT_EQ(store->state().activity.size(), 1);
    EXPECT_EQ(store->state().notifications.size(), 1);
    EXPECT_EQ(store->state().calendarItems.size(), 1);
    EXPECT_FALSE(store->state().calendarItemsReady);
    EXPECT_TRUE(store->state().feedsReady);
    EXPECT_EQ(store->revision(), before + 1);
}

// Each case holds the activity fetch, disturbs it, clears the stored activity and then releases
// the fetch. The held refresh must neither write activity nor change the revision.
TEST_F(MacStoreFeedLoaderTest, ASupersededOrForeignRefreshWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
    };
    const QList<Case> cases{
        {"newer refresh",
         [this] {
             holdActivity = false;
             feeds->startFeeds(owner, std::nullopt, false);
         }},
        {"owner changed", [this] { MacDataStoreTestPeer::setOwner(*store, QUuid::createUuid()); }},
        {"cancelled", [this] { feeds->cancel(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeReady();
        holdActivity = true;
        activity = {activityAbout(ActivityEvent::TargetType::user, owner)};
        feeds->startFeeds(owner, std::nullopt, false);
        activity.clear();
        c.meanwhile();
        const qint64 before = store->revision();
        MacDataStoreTestPeer::state(*store).activity.clear();
        release->set();
        // A set event stays set, so each case gets a new one.
        release = std::make_unique<zelvor::async::AsyncEvent>();
        EXPECT_TRUE(store->state().activity.isEmpty());
        EXPECT_EQ(store->revision(), before);
    }
}

} // namespace
