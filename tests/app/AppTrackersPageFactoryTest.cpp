// A project page's Trackers card tells its present from the application's day clock, the offset
// included, as the rest of the page does; the model's own calendar clock would tell its due lines
// and stamp its saves from another day.
#include "app/AppTrackersPageFactory.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/ManualClock.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "support/MacDataStoreTestPeer.h"
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(AppTrackersPageFactoryTest, AProjectsTrackersCardCountsInTheDayClocksCycle)
{
    // Wednesday 19 March 2025, noon UTC; the day clock runs a week ahead of it.
    const Timestamp wednesday =
        *Timestamp::fromQDateTime(QDateTime(QDate(2025, 3, 19), QTime(12, 0), QTimeZone::utc()));
    const CalendarContext calendar(QTimeZone::utc(), QLocale(QLocale::English), Qt::Monday,
                                   std::make_shared<ManualClock>(wednesday));
    MacDayClock dayClock(calendar, std::make_shared<zelvor::async::ManualTimerSource>(),
                         [] { return QTimeZone::utc(); });
    dayClock.setOffset(7 * 24 * 3600);

    const QUuid viewer = QUuid::createUuid();
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Launch");
    project.memberIds = QList<QUuid>{viewer};
    CycleTracker tracker;
    tracker.id = QUuid::createUuid();
    tracker.projectId = project.id;
    tracker.name = QStringLiteral("Posts");
    tracker.unitLabel = QStringLiteral("posts");
    tracker.cycle = CycleTracker::Cycle::weekly;
    tracker.currentPeriodStart = QStringLiteral("2025-03-17");
    tracker.target = 3;
    tracker.currentCount = 2;

    MacDataStore store;
    MacDataStoreTestPeer::makeReady(store, viewer);
    MacWorkspaceState &workspace = MacDataStoreTestPeer::state(store);
    workspace.projects = {project};
    workspace.knownProjectIds = {project.id};
    workspace.cycleTrackers = {tracker};
    workspace.feedsReady = true;
    MacDataStoreTestPeer::bumpRevision(store);
    // Nothing is written here; the address only lets the client exist.
    zelvor::backend::BackendClient client(
        zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                  QUrl(QStringLiteral("http://127.0.0.1:9"))},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<ManualClock>(wednesday));
    DirectoryStore directory(client);
    TaskPageEnvironment environment;
    environment.calendar = calendar;
    AppTrackersPageFactory factory({store, directory, dayClock, environment});

    std::optional<MacProjectCycleTrackersSection::Parts> parts = factory.projectTrackersParts(viewer, project.id);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->model->calendar().now(), dayClock.now());
    const CalendarContext pageCalendar = parts->model->calendar();
    MacProjectCycleTrackersSection section(std::move(*parts));
    ASSERT_EQ(section.rows()->count(), 1);
    // The row reads the week of 24 March: the week of 17 March has ended by the day clock.
    const QString dueByDayClock = TrackerCycleRules::dueLine(tracker, dayClock.now(), pageCalendar);
    ASSERT_NE(dueByDayClock, TrackerCycleRules::dueLine(tracker, wednesday, calendar));
    EXPECT_EQ(section.rows()->entries().at(0).dueLine, dueByDayClock);
}

} // namespace
