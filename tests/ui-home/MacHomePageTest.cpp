/*
 * Tests My Home's texts and its page over a home model with no store behind it. The fixture builds
 * the page for a fixed user, with a UTC, US English, Sunday-first calendar whose manual clock is
 * stopped at a Wednesday. show() feeds hand-made snapshots straight into the model's rebuild, and
 * keys() reduces the rows to kind:label strings so whole lists compare at once. The tests cover
 * row layout, single-row updates, tracker hover, sheet requests, the completed band's animation
 * window and delete confirmation.
 */
#include "ui/home/MacHomePage.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"
#include "ui/home/MacHomeListModel.h"
#include "ui/home/MacHomePageTexts.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixed id of the page's user. It is also the only member of every personal project the tests
// build.
const QUuid me = QUuid::fromString(u"22222222-0000-0000-0000-000000000001"_s);
// Wednesday 13 March 2024, 10:00 UTC.
const Timestamp wednesday = Timestamp::fromSeconds(1'710'324'000);

TEST(MacHomePageTextsTest, GreetingFollowsTheHourAndTheFirstWordOfTheName)
{
    struct Case {
        int hour;
        std::optional<QString> name;
        const char *greeting;
    };
    // Hours below 12 greet the morning, 12 to 17 the afternoon, and 18 onwards the evening. The
    // name is trimmed and only its first word is used. A blank or missing name drops the comma and
    // the name.
    const Case cases[] = {
        {11, u"Ada Lovelace"_s, "Good morning, Ada"},
        {12, u"  Ada  Lovelace"_s, "Good afternoon, Ada"},
        {17, u"Ada"_s, "Good afternoon, Ada"},
        {18, u"   "_s, "Good evening"},
        {0, u""_s, "Good morning"},
        {23, std::nullopt, "Good evening"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacHomePageTexts::greeting(c.hour, c.name).toStdString(), c.greeting) << c.hour;
}

TEST(MacHomePageTextsTest, CountsStatesAndConfirmationsSayWhatThePageHolds)
{
    // The projects part is left out when there are none, and each noun is singular only for a
    // count of 1.
    EXPECT_EQ(MacHomePageTexts::countLine(0, 0), "0 personal tasks");
    EXPECT_EQ(MacHomePageTexts::countLine(1, 0), "1 personal task");
    EXPECT_EQ(MacHomePageTexts::countLine(2, 1), "2 personal tasks, 1 personal project");
    EXPECT_EQ(MacHomePageTexts::countLine(1, 3), "1 personal task, 3 personal projects");
    EXPECT_EQ(MacHomePageTexts::taskNoun(1), "task");
    EXPECT_EQ(MacHomePageTexts::taskNoun(0), "tasks");

    struct Case {
        TaskViewLoadState state;
        bool hasContent;
        const char *content;
    };
    // Unlike the Check-ins page, loading shows the spinner even when content exists. An error
    // keeps the page only when there is content, and loaded shows the page even when it is empty.
    const Case cases[] = {
        {TaskViewLoadState::idle(), false, "spinner"},
        {TaskViewLoadState::loading(), true, "spinner"},
        {TaskViewLoadState::error(u"Offline"_s), false, "error"},
        {TaskViewLoadState::error(u"Offline"_s), true, "page"},
        {TaskViewLoadState::loaded(), false, "page"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacHomePageTexts::content(c.state, c.hasContent).toStdString(), c.content);

    Project errands;
    errands.name = u"Errands"_s;
    EXPECT_EQ(MacHomePageTexts::deletionTitle(std::nullopt), "Delete Personal Project?");
    // The title wraps the name in curly quotes, while the message below uses straight quotes.
    EXPECT_EQ(MacHomePageTexts::deletionTitle(errands), u"Delete \u201CErrands\u201D Personal Project?"_s);
    EXPECT_EQ(MacHomePageTexts::deletionMessage(errands),
              "This will permanently delete \"Errands\" and all its tasks. This action cannot be undone.");
    // Attention chips are upper case, and "behind" carries its count.
    EXPECT_EQ(MacHomePageTexts::attentionChip(TrackerAttention::behind(1)), "BEHIND PACE BY 1");
    EXPECT_EQ(MacHomePageTexts::attentionChip(TrackerAttention::ok()), "ON TRACK");
}

class MacHomePageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    MacHomePageTest()
    {
        TaskPageEnvironment environment;
        // Captures this, so resetting signedIn later in a test makes the environment report that
        // nobody is signed in.
        environment.currentUserId = [this] { return signedIn; };
        environment.calendar = CalendarContext(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates),
                                               Qt::Sunday, std::make_shared<ManualClock>(wednesday));
        MacHomePage::Parts parts;
        parts.userId = me;
        parts.model = std::make_unique<MacHomeModel>(environment);
        page = std::make_unique<MacHomePage>(std::move(parts));
    }

    Project personal(const QString &name)
    {
        Project made;
        made.id = QUuid::createUuid();
        made.name = name;
        made.isPersonal = true;
        made.memberIds = QList<QUuid>{me};
        return made;
    }

    // Marks every readiness flag true and rebuilds as of the fixed Wednesday, so the page treats
    // the snapshot as fully loaded.
    void show(QList<Project> projects, QList<TaskItem> tasks, QList<CycleTracker> trackers = {})
    {
        TaskStoreSnapshot snapshot;
        snapshot.isReady = true;
        snapshot.personalTasksReady = true;
        snapshot.feedsReady = true;
        snapshot.projects = std::move(projects);
        snapshot.personalActiveTasks = StoreList<TaskItem>::fromList(tasks);
        snapshot.cycleTrackers = std::move(trackers);
        page->model().rebuild(snapshot, me, wednesday);
    }

    QStringList keys() const
    {
        QStringList result;
        // Band and empty rows show the second section of their key, and every other row shows its
        // title. For example, a band keyed "band:tasks:…" becomes band:tasks and a task row
        // becomes task:Laundry.
        for (const MacHomeListRow &row : page->rows()->rows())
            result.append(row.key.section(u':', 0, 0) + u':'
                          + (row.kind == MacHomeListRow::Kind::band || row.kind == MacHomeListRow::Kind::empty
                                 ? row.key.section(u':', 1, 1)
                                 : row.title));
        return result;
    }

    std::optional<QUuid> signedIn = me;
    std::unique_ptr<MacHomePage> page;
};

TEST_F(MacHomePageTest, SectionsListTheirRowsOrSayWhatIsMissingAndOneTaskChangesOneRow)
{
    // The Fatal tester aborts the test on the first inconsistency the row model reports while it
    // changes.
    QAbstractItemModelTester tester(page->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Nothing personal yet: no trackers section at all.
    EXPECT_EQ(keys(), QStringList({u"band:tasks"_s, u"empty:tasks"_s, u"band:projects"_s, u"empty:projects"_s}));

    // The expected keys give this project no project row. Its task and its tracker appear under
    // the tasks and trackers bands instead.
    const Project bucket = personal(u"__personal__"_s);
    const Project errands = personal(u"Errands"_s);
    TaskItem laundry;
    laundry.id = QUuid::createUuid();
    laundry.projectId = bucket.id;
    laundry.title = u"Laundry"_s;
    CycleTracker pages;
    pages.id = QUuid::createUuid();
    pages.projectId = bucket.id;
    pages.name = u"Pages"_s;
    pages.unitLabel = u"pages"_s;
    pages.target = 5;
    pages.currentCount = 2;
    // The Sunday that starts the week of Wednesday 13 March under a Sunday-first calendar. The
    // expected help text calls it "this week".
    pages.currentPeriodStart = u"2024-03-10"_s;
    show({bucket, errands}, {laundry}, {pages});
    // Errands has no tasks, so an empty:project row follows its project row.
    EXPECT_EQ(keys(),
              QStringList({u"band:trackers"_s, u"tracker:Pages"_s, u"band:tasks"_s, u"task:Laundry"_s,
                           u"band:projects"_s, u"project:Errands"_s, u"empty:project"_s}));
    EXPECT_EQ(page->countLine(), "1 personal task, 1 personal project");
    // Index 1 is the first row after the trackers band, and index 5 is the Errands project row.
    const MacHomeListRow &tracker = page->rows()->rows()[1];
    EXPECT_EQ(tracker.progress, "2/5");
    EXPECT_EQ(tracker.progressHelp, "2 of 5 pages this week");
    EXPECT_TRUE(tracker.canRemove);
    const MacHomeListRow &bar = page->rows()->rows()[5];
    EXPECT_EQ(bar.addHelp, "Add a task to Errands");
    EXPECT_EQ(bar.menuHelp, "More actions for Errands");

    int changed = 0;
    // Each dataChanged signal adds the number of rows it spans, and any reset fails the test. So
    // flipping one task's priority must change exactly one row and reset nothing.
    QObject::connect(page->rows(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changed += to.row() - from.row() + 1; });
    QObject::connect(page->rows(), &QAbstractItemModel::modelReset, [] { ADD_FAILURE() << "the list was reset"; });
    laundry.isPriority = true;
    show({bucket, errands}, {laundry}, {pages});
    EXPECT_EQ(changed, 1);
    // Index 3 is Laundry's row, which comes right after the tasks band.
    EXPECT_TRUE(page->rows()->rows()[3].isPriority);
}

TEST_F(MacHomePageTest, LeavingATrackerLateKeepsTheNextOneHovered)
{
    const QString a = UuidText::upper(QUuid::createUuid());
    const QString b = UuidText::upper(QUuid::createUuid());
    page->setTrackerHover(true, a);
    page->setTrackerHover(true, b);
    // A late leave for a tracker that is no longer hovered does not clear the current hover. Only
    // leaving b clears it.
    page->setTrackerHover(false, a);
    EXPECT_EQ(page->viewState().hoveredTrackerId, UuidText::parse(b));
    page->setTrackerHover(false, b);
    EXPECT_FALSE(page->viewState().hoveredTrackerId);
}

TEST_F(MacHomePageTest, AnOpenSheetIsNeverReplacedAndAFailedPreparationSaysWhy)
{
    const Project errands = personal(u"Errands"_s);
    show({errands}, {});
    QSignalSpy requested(page.get(), &MacHomePage::sheetRequested);
    // With a sheet already open, the next two requests emit nothing, so the spy records a single
    // "project" request.
    page->presentPersonalProjectSheet();
    page->presentProjectTaskSheet(UuidText::upper(errands.id));
    page->requestPersonalTask();
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0][0].toString(), "project");
    // The page shows its own personal project sheet; the composer is the window's.
    EXPECT_TRUE(page->isProjectSheetPresented());

    page->sheetDismissed();
    page->presentProjectTaskSheet(UuidText::upper(errands.id));
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested[1][0].toString(), "task");
    // The third argument of a task sheet request carries the project's name.
    EXPECT_EQ(requested[1][2].toString(), "Errands");
    EXPECT_FALSE(page->isProjectSheetPresented());
    page->sheetDismissed();

    signedIn.reset();
    page->requestPersonalTask();
    // With nobody signed in, the status appears asynchronously, so QTRY polls for up to 10 s. The
    // preparation flag must then be off and no sheet left.
    QTRY_COMPARE_WITH_TIMEOUT(page->status(), u"Sign in again before adding personal work."_s, 10'000);
    EXPECT_FALSE(page->viewState().isPreparingPersonalTask);
    EXPECT_FALSE(page->hasSheet());
}

// Only the completed band's toggle moves rows, for twice its motion; the eye never does.
TEST_F(MacHomePageTest, OnlyTheCompletedBandsToggleAnimatesRowsAndOnlyForItsMotion)
{
    QSignalSpy animates(page.get(), &MacHomePage::animatesRowsChanged);
    // Toggling the eye, or the band with no motion argument, changes state but never turns row
    // animation on or emits the signal.
    page->toggleShowCompleted();
    page->toggleCompletedExpanded();
    EXPECT_TRUE(page->viewState().isCompletedExpanded);
    EXPECT_FALSE(page->animatesRows());
    EXPECT_TRUE(animates.isEmpty());

    page->toggleCompletedExpanded(40);
    EXPECT_FALSE(page->viewState().isCompletedExpanded);
    EXPECT_TRUE(page->animatesRows());
    ASSERT_EQ(animates.size(), 1);
    // A second toggle inside the window keeps it open: one change on, one off.
    page->toggleCompletedExpanded(40);
    EXPECT_TRUE(page->viewState().isCompletedExpanded);
    // Waits up to 10 s for the animation window to close, which is the second change of
    // animatesRows.
    EXPECT_TRUE(animates.wait(10'000));
    EXPECT_FALSE(page->animatesRows());
    EXPECT_EQ(animates.size(), 2);
}

TEST_F(MacHomePageTest, DeletionAsksFirstNamingTheProject)
{
    const Project errands = personal(u"Errands"_s);
    show({errands}, {});
    QSignalSpy deleteChanged(page.get(), &MacHomePage::deleteChanged);
    // Presenting the confirmation and cancelling it each emit deleteChanged once, which gives the
    // two counted below. The project row survives the cancel.
    page->requestProjectDeletion(UuidText::upper(errands.id));
    EXPECT_TRUE(page->isDeleteConfirmPresented());
    EXPECT_EQ(page->deleteTitle(), u"Delete \u201CErrands\u201D Personal Project?"_s);
    page->cancelDeletion();
    EXPECT_FALSE(page->isDeleteConfirmPresented());
    EXPECT_EQ(page->model().projectRows().size(), 1);
    EXPECT_EQ(deleteChanged.size(), 2);
}

} // namespace
