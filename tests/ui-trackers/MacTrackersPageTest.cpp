/*
 * Drives the trackers page and a project's tracker section against a store seeded with two
 * projects and three weekly trackers, on a clock fixed at Wednesday 19 March 2025 noon UTC. The
 * fixture readies the store for viewer, fills its workspace state, and each page or section gets a
 * view model wired to and hydrated from that store. feedsIn marks the feeds loaded and bumps the
 * store revision, which is what moves the page from spinner to list. Later store writes reach the
 * page through the same wiring, so rows and subtitle update without rebuilding.
 */
#include "ui/trackers/MacTrackersPage.h"
#include "ui/trackers/MacProjectCycleTrackersSection.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"
#include "store/MacStoreModelWiring.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// One viewer id shared by projects, services and store so membership checks all agree.
const QUuid viewer = QUuid::createUuid();

// Wednesday 19 March 2025, noon UTC.
CalendarContext fixedCalendar()
{
    const Timestamp now = *Timestamp::fromQDateTime(QDateTime(QDate(2025, 3, 19), QTime(12, 0), QTimeZone::utc()));
    // A manual clock holds "now" fixed, so "overdue" and "Due today" do not depend on when the
    // cases run.
    return CalendarContext(QTimeZone::utc(), QLocale(QLocale::English), Qt::Monday, std::make_shared<ManualClock>(now));
}

// The viewer is the only member and the organization matches the workspace's, which is what lets
// the viewer manage these projects.
Project teamProject(QString name)
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = std::move(name);
    p.memberIds = QList<QUuid>{viewer};
    p.organizationName = QStringLiteral("Harborview");
    return p;
}

CycleTracker trackerIn(const Project &project, QString name, QString period, qint64 target, qint64 count)
{
    CycleTracker t;
    t.id = QUuid::createUuid();
    t.projectId = project.id;
    t.name = std::move(name);
    t.unitLabel = QStringLiteral("posts");
    t.cycle = CycleTracker::Cycle::weekly;
    t.currentPeriodStart = std::move(period);
    t.target = target;
    t.currentCount = count;
    return t;
}

class TrackersViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    TrackersViewsTest()
    {
        // Readiness comes first; the workspace state filled below is read by the views when they
        // are built.
        MacDataStoreTestPeer::makeReady(store, viewer);
        MacWorkspaceState &workspace = MacDataStoreTestPeer::state(store);
        workspace.projects = {launch, site};
        workspace.knownProjectIds = {launch.id, site.id};
        workspace.orgName = QStringLiteral("Harborview");
        // Overdue (last week, below target), on track (met), and due soon (finishes today).
        overdue = trackerIn(launch, QStringLiteral("Posts"), QStringLiteral("2025-03-10"), 3, 1);
        // Period 2025-03-10 is the week before the fixed Wednesday with 1 of 3 counted, so it is
        // overdue; 2025-03-17 is the current week, where 1 of 1 is met.
        met = trackerIn(launch, QStringLiteral("Videos"), QStringLiteral("2025-03-17"), 1, 1);
        dueToday = trackerIn(site, QStringLiteral("Reviews"), QStringLiteral("2025-03-17"), 2, 1);
        // Finishing on the current weekday makes this 1 of 2 due today.
        dueToday.weeklyDueWeekday = 4; // Wednesday
        workspace.cycleTrackers = {overdue, met, dueToday};
    }

    // Both steps are needed: the flag alone does not tell the wired views to refresh.
    void feedsIn()
    {
        MacDataStoreTestPeer::state(store).feedsReady = true;
        MacDataStoreTestPeer::bumpRevision(store);
    }

    std::unique_ptr<MacTrackersPage> makePage()
    {
        TrackersServices services;
        services.currentUserId = [] { return std::optional<QUuid>(viewer); };
        services.calendar = calendar;
        MacTrackersPage::Parts parts;
        parts.userId = viewer;
        parts.model = std::make_unique<TrackersViewModel>(services);
        // Hydration fills the model from the store's current state and keeps it following later
        // store changes.
        MacStoreModelWiring::wireAndHydrate(store, *parts.model, viewer);
        parts.store = &store;
        parts.viewerOrgName = QStringLiteral("Harborview");
        parts.calendar = calendar;
        return std::make_unique<MacTrackersPage>(std::move(parts));
    }

    CalendarContext calendar = fixedCalendar();
    MacDataStore store;
    Project launch = teamProject(QStringLiteral("Launch"));
    Project site = teamProject(QStringLiteral("Site"));
    CycleTracker overdue, met, dueToday;
};

TEST(MacTrackersPageTexts, SubtitleCountsQuotasAndProjects)
{
    // Zero quotas give an empty subtitle; "quota" and "project" each take a plural only past one.
    EXPECT_EQ(MacTrackersPage::subtitleFor(0, 0), QString());
    EXPECT_EQ(MacTrackersPage::subtitleFor(1, 1), QStringLiteral("1 quota needing attention across 1 project"));
    EXPECT_EQ(MacTrackersPage::subtitleFor(2, 2), QStringLiteral("2 quotas needing attention across 2 projects"));
    EXPECT_EQ(MacTrackersPage::subtitleFor(3, 1), QStringLiteral("3 quotas needing attention across 1 project"));
}

TEST_F(TrackersViewsTest, PageListsWhatNeedsAttentionGroupedAndFollowsTheStore)
{
    auto page = makePage();
    // The feeds are not in yet: a spinner, whatever the model holds.
    EXPECT_EQ(page->content(), QStringLiteral("spinner"));
    // The page is shown before the feeds arrive, so the switch to list comes from the revision
    // bump.
    page->appear();
    feedsIn();
    ASSERT_EQ(page->content(), QStringLiteral("list"));
    // Posts in Launch and Reviews in Site need attention; Videos is met and stays off, giving 2
    // across 2.
    EXPECT_EQ(page->subtitle(), QStringLiteral("2 quotas needing attention across 2 projects"));

    QStringList shape;
    for (const MacCycleTrackerListEntry &entry : page->rows()->entries())
        shape.append(entry.kind == MacCycleTrackerListEntry::Kind::tracker ? QStringLiteral("row ") + entry.tracker.name
                                                                           : entry.title);
    // The first entry is not a tracker row, since its text matches the entry's title rather than
    // "row ...".
    EXPECT_EQ(shape.first(), page->rows()->entries().first().title); // a section heading leads
    EXPECT_TRUE(shape.contains(QStringLiteral("row Posts")));
    EXPECT_TRUE(shape.contains(QStringLiteral("row Reviews")));
    EXPECT_FALSE(shape.contains(QStringLiteral("row Videos")));
    const MacCycleTrackerListEntry *posts = page->rows()->trackerEntry(overdue.id);
    ASSERT_NE(posts, nullptr);
    EXPECT_EQ(posts->attention, TrackerAttention::overdue());
    EXPECT_FALSE(posts->showsOnTrack);
    EXPECT_EQ(page->rows()->trackerEntry(dueToday.id)->dueLine, QStringLiteral("Due today"));

    // Hover: a late exit of the row just left keeps the row just entered.
    const QString a = UuidText::upper(overdue.id), b = UuidText::upper(dueToday.id);
    page->updateHover(a, true);
    page->updateHover(b, true);
    // The exit of a comes after b was entered and is ignored because a is no longer the hovered
    // row.
    page->updateHover(a, false);
    EXPECT_EQ(page->hoveredId(), b);

    // A store change naming the tracker moves it off the page at once.
    CycleTracker done = dueToday.withProgress(std::nullopt, 2);
    // Reviews now has 2 of 2 and leaves the list; the subtitle drops to Posts alone, 1 across 1.
    store.applyCycleTracker(done, viewer);
    EXPECT_EQ(page->rows()->trackerEntry(dueToday.id), nullptr);
    EXPECT_EQ(page->subtitle(), QStringLiteral("1 quota needing attention across 1 project"));
}

TEST_F(TrackersViewsTest, ProjectCardRowsPermissionsAndEditor)
{
    feedsIn();
    MacProjectCycleTrackersModel::Services services;
    services.calendar = calendar;
    MacProjectCycleTrackersSection::Parts parts;
    parts.model = std::make_unique<MacProjectCycleTrackersModel>(launch, viewer, services);
    // The section reads the same store, so only Launch's two trackers, Posts and Videos, appear.
    MacStoreModelWiring::wireAndHydrate(store, *parts.model, viewer);
    parts.store = &store;
    MacProjectCycleTrackersSection section(std::move(parts));

    // Every tracker of the project, on track ones too, in position then name order.
    ASSERT_EQ(section.rows()->count(), 2);
    EXPECT_EQ(section.rows()->entries().at(0).tracker.name, QStringLiteral("Posts"));
    EXPECT_TRUE(section.rows()->entries().at(1).showsOnTrack);
    // The viewer is a member of Launch and in its organization, so managing is allowed.
    EXPECT_TRUE(section.canManage());
    EXPECT_EQ(section.addHelp(), QStringLiteral("Add tracker"));
    section.setOpen(false);
    EXPECT_EQ(section.bandHelp(), QStringLiteral("Show trackers"));

    // Ids are passed as upper-case uuid text, as the QML side would pass them.
    section.requestDelete(UuidText::upper(overdue.id));
    EXPECT_EQ(section.deleteMessage(), QStringLiteral("Remove “Posts” from this project."));
    section.cancelDelete();
    EXPECT_FALSE(section.isDeleteConfirmPresented());

    section.editTracker(UuidText::upper(met.id));
    ASSERT_NE(section.editor(), nullptr);
    EXPECT_EQ(section.editor()->name(), QStringLiteral("Videos"));
    QSignalSpy editorChanged(&section, &MacProjectCycleTrackersSection::editorChanged);
    section.editor()->cancel();
    // The editor is released after cancel through the event loop, hence the wait instead of a
    // direct check.
    QTRY_VERIFY_WITH_TIMEOUT(section.editor() == nullptr, 10000);

    // A viewer from elsewhere who is no member may not manage; rows and add are off.
    Project foreign = launch;
    // No members and a different viewer organization take away manage rights.
    foreign.memberIds = QList<QUuid>{};
    MacProjectCycleTrackersSection::Parts others;
    others.model = std::make_unique<MacProjectCycleTrackersModel>(foreign, viewer, services);
    others.viewerOrgName = QStringLiteral("Elsewhere");
    MacProjectCycleTrackersSection outsider(std::move(others));
    EXPECT_FALSE(outsider.canAddTracker());
    EXPECT_FALSE(outsider.rowsEnabled());
    EXPECT_EQ(outsider.addHelp(), QStringLiteral("You do not have permission to manage trackers in this project"));
    // Without permission, addTracker opens no editor.
    outsider.addTracker();
    EXPECT_EQ(outsider.editor(), nullptr);
}

} // namespace
