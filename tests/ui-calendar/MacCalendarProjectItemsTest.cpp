#include "ui/calendar/MacCalendarProjectItems.h"

#include "support/DemoBackend.h"
#include "support/EventLoopWait.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"
#include "support/SignedInPageFixture.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using zelvor::testing::waitUntil;
using namespace Qt::StringLiterals;

namespace {

// The project choices of Maya's events over three projects: two of her organisation's, one of
// another's, laid out in her workspace store without a load. The directory knows her profile only
// when a test loads it.
class CalendarProjectItemsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    CalendarProjectItemsTest()
        : clock(std::make_shared<ManualClock>(
            *Timestamp::fromQDateTime(QDateTime(QDate(2026, 2, 2), QTime(8, 0), QTimeZone(QByteArrayLiteral("UTC")))))),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(clock.get())), viewModel(services()),
          writes(viewModel)
    {
        team = project(DemoBackend::websiteRelaunch, u"Website Relaunch"_s, u"Harborview Studio"_s);
        MacDataStoreTestPeer::makeReady(store, DemoBackend::maya);
        MacDataStoreTestPeer::state(store).projects = {
            team,
            project(QUuid::createUuid(), u"Orbit launch"_s, u"Orbit"_s),
            project(QUuid::createUuid(), u"brand refresh"_s, u"Harborview Studio"_s),
        };
        viewModel.setSource(store.makeTaskStoreSource(DemoBackend::maya));
        viewModel.calendarStore = store.makeCalendarStoreSource(DemoBackend::maya);
        viewModel.hydrate();
    }

    ~CalendarProjectItemsTest() override
    {
        auto admin = DemoBackend::service();
        run(admin->from(u"calendar_items"_s).remove().like(u"title"_s, marker + u'*').execute());
    }

    TeamCalendarServices services()
    {
        TeamCalendarServices s;
        s.client = &session.client();
        s.currentUserId = session.currentUserId();
        s.directory = &directory;
        s.calendar = [this] {
            return CalendarContext(QTimeZone(QByteArrayLiteral("UTC")), QLocale(QLocale::English), Qt::Monday, clock);
        };
        s.clock = clock;
        s.timers = timers;
        return s;
    }
    static Project project(const QUuid &id, const QString &name, const QString &organization)
    {
        Project row;
        row.id = id;
        row.name = name;
        row.organizationName = organization;
        return row;
    }
    static CalendarItem event(std::optional<QUuid> projectId, QList<QUuid> assignees = {})
    {
        CalendarItem item;
        item.id = QUuid::createUuid();
        item.title = u"Review"_s;
        item.projectId = projectId;
        item.assigneeIds = std::move(assignees);
        return item;
    }
    void knowViewer()
    {
        run(directory.loadCurrentUser(DemoBackend::maya));
        run(directory.loadOrganizationMembers(u"Harborview Studio"_s, true));
        ASSERT_EQ(viewModel.viewerOrganizationName(), u"Harborview Studio"_s);
    }
    MacCalendarProjectItems items(const CalendarItem &item)
    {
        return MacCalendarProjectItems(viewModel, writes, std::nullopt, item);
    }
    // Each row as "kind text", with "-" when it is disabled and "EXT" after an external heading.
    QStringList shown(const CalendarItem &item)
    {
        static const QStringList kinds{u"none"_s, u"divider"_s, u"heading"_s, u"project"_s};
        QStringList lines;
        for (const MacCalendarProjectItems::Row &row : items(item).rows()) {
            QString line = (kinds[int(row.kind)] + u' ' + row.text).trimmed();
            if (row.isExternal)
                line += u" EXT"_s;
            if (!row.enabled && row.kind != MacCalendarProjectItems::Row::Kind::divider
                && row.kind != MacCalendarProjectItems::Row::Kind::heading)
                line += u" -"_s;
            lines << line;
        }
        return lines;
    }

    SignedInPageFixture session;
    DirectoryStore &directory = session.directory();
    MacDataStore &store = session.store();
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    TeamCalendarViewModel viewModel;
    TeamCalendarWriteQueue writes;
    Project team;
    const QString marker = u"Project items "_s + QUuid::createUuid().toString(QUuid::Id128).left(10);
};

// Projects sort by name whatever their case, in the pickers' groups once the user's organisation
// is known (one group while it is not); the event's own project and, for an event without one,
// "No project" cannot be chosen again.
TEST_F(CalendarProjectItemsTest, RowsGroupProjectsAndDisableTheCurrentChoice)
{
    EXPECT_EQ(MacCalendarProjectItems::submenuTitle(event(team.id)), u"Change Project"_s);
    EXPECT_EQ(MacCalendarProjectItems::submenuTitle(event(std::nullopt)), u"Add to Project"_s);
    EXPECT_EQ(shown(event(team.id)),
              (QStringList{u"none No project"_s, u"divider"_s, u"heading Projects"_s, u"project brand refresh"_s,
                           u"project Orbit launch"_s, u"project Website Relaunch -"_s}));

    knowViewer();
    EXPECT_EQ(shown(event(team.id)),
              (QStringList{u"none No project"_s, u"divider"_s, u"heading Projects"_s, u"project brand refresh"_s,
                           u"project Website Relaunch -"_s, u"heading Orbit EXT"_s, u"project Orbit launch"_s}));
    EXPECT_EQ(shown(event(std::nullopt)),
              (QStringList{u"none No project -"_s, u"divider"_s, u"heading Projects"_s, u"project brand refresh"_s,
                           u"project Website Relaunch"_s, u"heading Orbit EXT"_s, u"project Orbit launch"_s}));
}

// "No project" is refused, with the reason, when the user has no organisation or people outside
// it are on the event; a refusal queues nothing.
TEST_F(CalendarProjectItemsTest, LeavingTheProjectIsRefusedWithItsReason)
{
    const CalendarItem lone = event(team.id);
    EXPECT_EQ(items(lone).moveToWorkspace(),
              u"Your profile has no organization, so this event cannot leave its project."_s);
    EXPECT_TRUE(writes.isIdle(lone.id));

    knowViewer();
    const CalendarItem shared = event(team.id, {QUuid::createUuid(), QUuid::createUuid()});
    EXPECT_EQ(items(shared).moveToWorkspace(), u"Remove the 2 people outside your organization first."_s);
    EXPECT_TRUE(writes.isIdle(shared.id));
}

// An accepted choice is queued on the event and lands on the stored row; "No project" on an event
// that has already left its project writes nothing more.
TEST_F(CalendarProjectItemsTest, AcceptedChoicesAreQueuedOnTheEvent)
{
    knowViewer();
    ASSERT_TRUE(run(viewModel.createItem(marker, u"2026-02-03T09:00:00Z"_s, u"2026-02-03T10:00:00Z"_s, false,
                                         std::nullopt, team.id, {})));
    std::optional<CalendarItem> created;
    for (const CalendarItem &item : viewModel.itemsById()) {
        if (item.title == marker)
            created = item;
    }
    ASSERT_TRUE(created);

    EXPECT_EQ(items(*created).moveToWorkspace(), std::nullopt);
    // Chosen again before the first choice is answered: at its turn the event has no project.
    EXPECT_EQ(items(*created).moveToWorkspace(), std::nullopt);
    EXPECT_FALSE(writes.isIdle(created->id));
    ASSERT_TRUE(waitUntil([&] { return writes.isIdle(created->id); }));
    const CalendarItem moved = viewModel.itemsById().value(created->id);
    EXPECT_EQ(moved.projectId, std::nullopt);
    EXPECT_EQ(moved.organizationName, u"Harborview Studio"_s);
    EXPECT_EQ(viewModel.lastMutationError(), std::nullopt);

    items(moved).moveToProject(team.id);
    ASSERT_TRUE(waitUntil([&] { return writes.isIdle(created->id); }));
    EXPECT_EQ(viewModel.itemsById().value(created->id).projectId, team.id);
}

} // namespace
