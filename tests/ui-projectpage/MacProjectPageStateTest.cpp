// The project page's own state over a store restored without a backend: its present comes from the
// application's day clock (offset included), so the milestones' overdue lines, the date popover's
// today and the comments' ages agree with the rest of the window; the milestones card knows its
// rows only once the workspace's feeds have been read; a clicked project notification is
// acknowledged by its own project's page only; and the "Tracker created" alert.

#include "RestoredProjectPageTest.h"

#include "platform/foundation/ManualClock.h"
#include "store/MacDayClock.h"
#include "store/MacFetchedFeeds.h"
#include "ui-shell/FakeShellSession.h"
#include "ui/projectpage/MacMilestoneDatePicker.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Seconds in a day, for addSeconds and setOffset.
constexpr qint64 day = 86'400;

// Restores a cache holding one project, "Launch", saved at the manual clock's present, and builds
// pages over that store.
class ProjectPageStateTest : public RestoredProjectPageTest {
public:
    ProjectPageStateTest()
    {
        project = makeProject(QStringLiteral("Launch"));
        MacDataCachePayload payload;
        payload.savedAt = clock->now();
        payload.projects = {project};
        restore(payload);
    }

    // A null dayClock leaves the page on the calendar's own clock, as the tint and comment checks
    // show.
    std::unique_ptr<MacProjectView> makeView(MacDayClock *dayClock)
    {
        TaskPageEnvironment pageEnvironment = environment();
        pageEnvironment.timers = timers;
        pageEnvironment.calendar = calendar;
        MacProjectView::Parts parts;
        parts.dayClock = dayClock;
        parts.session = &session;
        return makePage(project, pageEnvironment, std::move(parts));
    }

    // A milestone of this project due the given number of seconds after the calendar clock's
    // present.
    TrackerStep milestoneDueIn(qint64 seconds)
    {
        TrackerStep step;
        step.id = QUuid::createUuid();
        step.projectId = project.id;
        step.title = QStringLiteral("Beta");
        step.dueDate = clock->now().addSeconds(seconds);
        step.createdAt = clock->now();
        return step;
    }

    // The feeds are applied to the store, then hydrate makes the page's model read them.
    void readFeeds(const QList<TrackerStep> &steps, MacProjectView &view)
    {
        MacFetchedFeeds feeds;
        feeds.trackerSteps = steps;
        store->applyFeeds(feeds);
        view.model()->hydrate();
    }

    // The date tint of one milestone row, read from column 0.
    static QString tintOfRow(const MacProjectView &view, int row)
    {
        const QAbstractItemModel &rows = *view.milestoneRows();
        return rows.index(row, 0).data(ProjectMilestoneListModel::dateTintRole).toString();
    }

    // Tuesday 10 March 2026, 09:00 UTC.
    const std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(
        *Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc())));
    const CalendarContext calendar{QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                                   clock};
    const std::shared_ptr<zelvor::async::SystemTimerSource> timers =
        std::make_shared<zelvor::async::SystemTimerSource>();
    // Shares the calendar and timers, with its time zone fixed to UTC.
    MacDayClock dayClock{calendar, timers, [] { return QTimeZone::utc(); }};
    FakeShellSession session;
    Project project;
};

} // namespace

TEST_F(ProjectPageStateTest, ThePresentIsTheDayClocksWithItsOffset)
{
    // A two-day offset moves the page's now to 12 March, 09:00.
    dayClock.setOffset(2 * day);
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    EXPECT_EQ(view->now(), clock->now().addSeconds(2 * day));

    // Due tomorrow by the calendar's own clock, but two days on by the day clock: overdue.
    const TrackerStep dueTomorrow = milestoneDueIn(day);
    readFeeds({dueTomorrow}, *view);
    ASSERT_EQ(view->milestoneRows()->rowCount(), 1);
    // Due 11 March 09:00 with the page at 12 March: overdue, so the tint is destructive; the page
    // without a day clock is still at 10 March, so its tint is muted.
    EXPECT_EQ(tintOfRow(*view, 0), QStringLiteral("destructive"));
    const std::unique_ptr<MacProjectView> withoutDayClock = makeView(nullptr);
    EXPECT_EQ(tintOfRow(*withoutDayClock, 0), QStringLiteral("muted"));

    // A milestone without a date opens its popover on the page's today.
    TrackerStep undated = milestoneDueIn(0);
    undated.dueDate.reset();
    readFeeds({dueTomorrow, undated}, *view);
    view->openMilestoneDate(undated.id.toString(QUuid::WithoutBraces));
    ASSERT_TRUE(view->milestonePicker()->isPresented());
    // Today for the page: 10 March plus two days gives 12 March.
    EXPECT_EQ(view->milestonePicker()->draftTime().date(), QDate(2026, 3, 12));

    // A comment written at the calendar clock's present is two days old on the page.
    const QDateTime written = clock->now().toQDateTime();
    // The offset page reads a comment written now as the page without the offset reads one written
    // two days earlier.
    EXPECT_EQ(view->commentTime(written), withoutDayClock->commentTime(written.addDays(-2)));
    EXPECT_NE(view->commentTime(written), withoutDayClock->commentTime(written));
}

TEST_F(ProjectPageStateTest, MilestonesAreKnownOnceTheFeedsAreRead)
{
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    EXPECT_FALSE(view->model()->milestonesKnown()) << "a restored cache holds no milestones yet";

    QSignalSpy known(view->model(), &ProjectDetailViewModel::milestonesKnownChanged);
    readFeeds({}, *view);
    EXPECT_TRUE(view->model()->milestonesKnown()) << "an empty feed is known, not loading";
    // Exactly one signal as the feeds are read.
    EXPECT_EQ(known.size(), 1);
    view->model()->hydrate();
    EXPECT_EQ(known.size(), 1) << "no change, no signal";
}

TEST_F(ProjectPageStateTest, AProjectNotificationIsAcknowledgedByItsOwnPageOnly)
{
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    const QUuid elsewhere = QUuid::createUuid();
    // A notification for another project records nothing and stays pending.
    session.presentProjectReveal(elsewhere, QUuid::createUuid());
    EXPECT_TRUE(session.journal.isEmpty());
    ASSERT_TRUE(session.projectReveal.has_value()) << "another project's notification waits for its page";

    const QUuid activation = QUuid::createUuid();
    // This project's notification is acknowledged once and consumed.
    session.presentProjectReveal(project.id, activation);
    EXPECT_EQ(session.journal, QStringList{QStringLiteral("acknowledge")});
    EXPECT_FALSE(session.projectReveal.has_value());
    EXPECT_FALSE(view->isTrackerNoticePresented()) << "nothing else happens";
}

TEST_F(ProjectPageStateTest, TheTrackerCreatedAlertShowsTheNoticeUntilDismissed)
{
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    EXPECT_FALSE(view->isTrackerNoticePresented());
    const QString marker =
        QStringLiteral("The tracker was created and is ready to use. The project marker could not be updated.");
    const struct {
        QString notice;
        QString shown;
    } cases[] = {{marker, marker}, {QString(), QStringLiteral("The tracker is ready to use.")}};
    for (const auto &row : cases) {
        view->presentTrackerNotice(row.notice);
        EXPECT_TRUE(view->isTrackerNoticePresented());
        EXPECT_EQ(view->trackerNoticeTitle(), QStringLiteral("Tracker created"));
        EXPECT_EQ(view->trackerNoticeMessage(), row.shown);
        view->dismissTrackerNotice();
        EXPECT_FALSE(view->isTrackerNoticePresented());
    }
}

TEST_F(ProjectPageStateTest, APendingRevealTakesTheColumnsFirstAppearanceOnce)
{
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    // A reveal for another project leaves the remembered offset alone.
    session.taskReveal = MacTaskReveal{QUuid::createUuid(), QUuid::createUuid(), false, std::nullopt};
    // The reveal names another project, so this page does not take it.
    EXPECT_FALSE(view->restoreProjectScrollOnce());

    const std::unique_ptr<MacProjectView> revealing = makeView(&dayClock);
    session.taskReveal = MacTaskReveal{project.id, QUuid::createUuid(), false, std::nullopt};
    EXPECT_TRUE(revealing->restoreProjectScrollOnce()) << "a reveal for this project is pending";
    EXPECT_TRUE(session.taskReveal.has_value()) << "a task the page does not hold stays pending";
    // A second call returns false even though the reveal is still pending.
    EXPECT_FALSE(revealing->restoreProjectScrollOnce()) << "only the first appearance counts";
}
