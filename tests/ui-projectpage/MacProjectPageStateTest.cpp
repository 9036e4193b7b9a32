// The project page's own state over a store restored without a backend: its present comes from the
// application's day clock (offset included), so the milestones' overdue lines, the date popover's
// today and the comments' ages agree with the rest of the window; the milestones card knows its
// rows only once the workspace's feeds have been read; a clicked project notification is
// acknowledged by its own project's page only; and the "Tracker created" alert.

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacFetchedFeeds.h"
#include "ui-shell/FakeShellSession.h"
#include "ui/projectpage/MacMilestoneDatePicker.h"
#include "ui/projectpage/MacProjectView.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr qint64 day = 86'400;

class ProjectPageStateTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "project-page-state-tests";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    ProjectPageStateTest()
        : client(zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                           QUrl(QStringLiteral("http://127.0.0.1:9"))},
                 zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>()),
          directory(client), notifications(client, [this] { return std::optional(owner); })
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return std::optional<QUuid>(owner); };
        store = std::make_unique<MacDataStore>(std::move(services));
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Launch");
        project.memberIds = QList<QUuid>{owner};
        MacDataCachePayload payload;
        payload.ownerId = owner;
        payload.savedAt = clock->now();
        payload.projects = {project};
        store->hydrateFromDisk(payload);
    }

    std::unique_ptr<MacProjectView> makeView(MacDayClock *dayClock)
    {
        TaskPageEnvironment environment;
        environment.client = &client;
        environment.directory = &directory;
        environment.notifications = &notifications;
        environment.currentUserId = [this] { return std::optional<QUuid>(owner); };
        environment.timers = timers;
        environment.calendar = calendar;
        MacProjectView::Parts parts;
        parts.userId = owner;
        parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(*store, project, owner, environment);
        parts.dayClock = dayClock;
        parts.session = &session;
        return std::make_unique<MacProjectView>(std::move(parts));
    }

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

    void readFeeds(const QList<TrackerStep> &steps, MacProjectView &view)
    {
        MacFetchedFeeds feeds;
        feeds.trackerSteps = steps;
        store->applyFeeds(feeds);
        view.model()->hydrate();
    }

    static QString tintOfRow(const MacProjectView &view, int row)
    {
        const QAbstractItemModel &rows = *view.milestoneRows();
        return rows.index(row, 0).data(ProjectMilestoneListModel::dateTintRole).toString();
    }

    const QUuid owner = QUuid::createUuid();
    // Tuesday 10 March 2026, 09:00 UTC.
    const std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(
        *Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc())));
    const CalendarContext calendar{QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                                   clock};
    const std::shared_ptr<zelvor::async::SystemTimerSource> timers =
        std::make_shared<zelvor::async::SystemTimerSource>();
    MacDayClock dayClock{calendar, timers, [] { return QTimeZone::utc(); }};
    zelvor::backend::BackendClient client;
    DirectoryStore directory;
    NotificationAPIService notifications;
    std::unique_ptr<MacDataStore> store;
    FakeShellSession session;
    Project project;
};

} // namespace

TEST_F(ProjectPageStateTest, ThePresentIsTheDayClocksWithItsOffset)
{
    dayClock.setOffset(2 * day);
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    EXPECT_EQ(view->now(), clock->now().addSeconds(2 * day));

    // Due tomorrow by the calendar's own clock, but two days on by the day clock: overdue.
    const TrackerStep dueTomorrow = milestoneDueIn(day);
    readFeeds({dueTomorrow}, *view);
    ASSERT_EQ(view->milestoneRows()->rowCount(), 1);
    EXPECT_EQ(tintOfRow(*view, 0), QStringLiteral("destructive"));
    const std::unique_ptr<MacProjectView> withoutDayClock = makeView(nullptr);
    EXPECT_EQ(tintOfRow(*withoutDayClock, 0), QStringLiteral("muted"));

    // A milestone without a date opens its popover on the page's today.
    TrackerStep undated = milestoneDueIn(0);
    undated.dueDate.reset();
    readFeeds({dueTomorrow, undated}, *view);
    view->openMilestoneDate(undated.id.toString(QUuid::WithoutBraces));
    ASSERT_TRUE(view->milestonePicker()->isPresented());
    EXPECT_EQ(view->milestonePicker()->draftTime().date(), QDate(2026, 3, 12));

    // A comment written at the calendar clock's present is two days old on the page.
    const QDateTime written = clock->now().toQDateTime();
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
    EXPECT_EQ(known.size(), 1);
    view->model()->hydrate();
    EXPECT_EQ(known.size(), 1) << "no change, no signal";
}

TEST_F(ProjectPageStateTest, AProjectNotificationIsAcknowledgedByItsOwnPageOnly)
{
    const std::unique_ptr<MacProjectView> view = makeView(&dayClock);
    const QUuid elsewhere = QUuid::createUuid();
    session.presentProjectReveal(elsewhere, QUuid::createUuid());
    EXPECT_TRUE(session.journal.isEmpty());
    ASSERT_TRUE(session.projectReveal.has_value()) << "another project's notification waits for its page";

    const QUuid activation = QUuid::createUuid();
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
    EXPECT_FALSE(view->restoreProjectScrollOnce());

    const std::unique_ptr<MacProjectView> revealing = makeView(&dayClock);
    session.taskReveal = MacTaskReveal{project.id, QUuid::createUuid(), false, std::nullopt};
    EXPECT_TRUE(revealing->restoreProjectScrollOnce()) << "a reveal for this project is pending";
    EXPECT_TRUE(session.taskReveal.has_value()) << "a task the page does not hold stays pending";
    EXPECT_FALSE(revealing->restoreProjectScrollOnce()) << "only the first appearance counts";
}
