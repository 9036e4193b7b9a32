/*
 * Checks the team calendar view model against the demo backend. The fixture signs Maya in, makes
 * her store ready, seeds one project, and wires the model to her task and calendar store sources.
 * The services hand the model lambdas for the current user and the calendar context, so a test can
 * sign out later by clearing `signedIn`. hydrate() turns the workspace rows into calendar entries.
 * Create, update and delete go to the backend and change the store and entries only after it
 * succeeds. The destructor removes every backend row whose title starts with this fixture's
 * marker.
 */
#include "viewmodels/calendar/TeamCalendarViewModel.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDayClock.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/SignedInPageFixture.h"
#include "viewmodels/calendar/CalendarWireDate.h"
#include "viewmodels/calendar/MacCalendarModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using namespace Qt::StringLiterals;

namespace {

// The team calendar of the demo manager Maya on January 31, 2026 in Berlin (Monday first), fed
// from her workspace store, whose rows the test writes instead of loading them; event writes go to
// the local backend. Events a test creates carry `marker` in their title and are removed
// afterwards.
class TeamCalendarTest : public ::testing::Test {
protected:
    // The Qt application is created once for the whole suite, before any fixture builds Qt
    // objects.
    static void SetUpTestSuite() { ensureQtApp(); }

    // The clock uses `zone`, which is initialised first because it is declared before `clock`. The
    // timers run on the same manual clock.
    TeamCalendarTest()
        : zone("Europe/Berlin"), clock(std::make_shared<ManualClock>(
                                     *Timestamp::fromQDateTime(QDateTime(QDate(2026, 1, 31), QTime(15, 0), zone)))),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(clock.get()))
    {
        MacDataStoreTestPeer::makeReady(*store, DemoBackend::maya);
        // Marks the feeds as ready so hydrate() reads the rows written here.
        workspace().feedsReady = true;
        team.id = DemoBackend::websiteRelaunch;
        team.name = u"Website Relaunch"_s;
        team.organizationName = u"Harborview Studio"_s;
        workspace().projects = {team};
        // The model needs the session's client and directory, which the members declared earlier
        // have already taken from `session`.
        model = std::make_unique<TeamCalendarViewModel>(services());
        model->setSource(store->makeTaskStoreSource(DemoBackend::maya));
        model->calendarStore = store->makeCalendarStoreSource(DemoBackend::maya);
    }

    // Runs after every test body, even one stopped by a failed ASSERT. It deletes the rows whose
    // title matches the marker followed by the wildcard, using the admin service.
    ~TeamCalendarTest() override
    {
        auto admin = DemoBackend::service();
        run(admin->from(u"calendar_items"_s).remove().like(u"title"_s, marker + u'*').execute());
    }

    TeamCalendarServices services()
    {
        TeamCalendarServices s;
        s.client = client;
        // Reads `signedIn` on each call, so clearing it in a test signs the model out for later
        // writes.
        s.currentUserId = [this] { return signedIn; };
        s.directory = &directory;
        s.calendar = [this] { return calendar(); };
        s.clock = clock;
        s.timers = timers;
        return s;
    }
    // Berlin time, English names and Monday first. It is built on each call from the same zone and
    // clock.
    CalendarContext calendar() const { return CalendarContext(zone, QLocale(QLocale::English), Qt::Monday, clock); }

    // Builds an item only in memory, with a fresh id and the Berlin event zone. Tests place it in
    // the workspace or pass its fields to the model.
    static CalendarItem event(QString start, std::optional<QString> rule = std::nullopt)
    {
        CalendarItem item;
        item.id = QUuid::createUuid();
        item.title = u"Standup"_s;
        item.startDate = std::move(start);
        item.recurrence = std::move(rule);
        item.eventTimezone = u"Europe/Berlin"_s;
        return item;
    }

    // Collects the start strings of calendar items only, leaving tasks out, and sorts them as
    // text. Same-format UTC strings therefore come out in time order.
    QStringList itemStarts() const
    {
        QStringList starts;
        for (const CalendarEntry &entry : model->entries()) {
            if (entry.isItem())
                starts.append(entry.item().startDate);
        }
        starts.sort();
        return starts;
    }

    // Declared before the members that take the client, directory and store from it, because
    // members are initialised in declaration order.
    SignedInPageFixture session;
    zelvor::backend::BackendClient *const client = &session.client();
    DirectoryStore &directory = session.directory();
    MacDataStore *const store = &session.store();
    QTimeZone zone;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    MacWorkspaceState &workspace() { return MacDataStoreTestPeer::state(*store); }
    // The events this test wrote that the store holds.
    QList<CalendarItem> written() const
    {
        // Filters the store's items by the marker, so the seeded or shared rows are not counted.
        QList<CalendarItem> items = store->state().calendarItems;
        items.removeIf([this](const CalendarItem &item) { return !item.title.startsWith(marker); });
        return items;
    }

    std::optional<QUuid> signedIn = DemoBackend::maya;
    Project team;
    std::unique_ptr<TeamCalendarViewModel> model;
    // Random per fixture, so the cleanup pattern matches only the events this test created.
    const QString marker = u"Calendar check "_s + QUuid::createUuid().toString(QUuid::Id128).left(10);
};

TEST_F(TeamCalendarTest, RepeatingEventsAreCopiedAcrossTheWindowAroundTheDisplayedMonth)
{
    // Weekly on Mondays at 12:00 Berlin time since October; the window runs from November 29
    // (a month before the grid's Monday, December 29) to March 8 (a month after February 8).
    const CalendarItem weekly = event(u"2025-10-06T10:00:00Z"_s, u"FREQ=WEEKLY"_s);
    // A start that cannot be read as a date. The expected starts do not contain it, so it yields
    // no entry.
    CalendarItem unreadable = event(u"someday"_s);
    CalendarItem farAway = event(u"2031-05-05T09:00:00Z"_s);
    TaskItem due;
    due.id = QUuid::createUuid();
    due.projectId = team.id;
    due.title = u"Launch"_s;
    // A due date 400 days ahead is still listed, as the last entry.
    due.dueDate = clock->now().addSeconds(86400 * 400);
    workspace().calendarItems = {weekly, unreadable, farAway};
    workspace().activeTasks = StoreList<TaskItem>::fromList({due});
    model->hydrate();

    EXPECT_EQ(model->loadState().kind, TeamCalendarViewModel::LoadState::Kind::loaded);
    const QStringList starts = itemStarts();
    // December 1 through March 2 holds 14 Mondays. The 2031 event is a one-off that is kept even
    // though it lies far outside the window.
    ASSERT_EQ(starts.size(), 15);                         // 14 Mondays and the one-off event
    // The series began in summer time at 10:00Z. In December the same 12:00 Berlin time is 11:00Z.
    EXPECT_EQ(starts.first(), u"2025-12-01T11:00:00Z"_s); // winter time: still 12:00 in Berlin
    EXPECT_EQ(starts[13], u"2026-03-02T11:00:00Z"_s);
    EXPECT_EQ(starts.last(), u"2031-05-05T09:00:00Z"_s);
    EXPECT_EQ(model->entries().last().task().id, due.id);

    // The calendar shows each Monday once although every copy repeats again, also past the
    // window, where only the copies' own repetition reaches.
    MacDayClock dayClock(calendar(), timers, [this] { return zone; });
    MacCalendarModel calendarModel(dayClock);
    calendarModel.replaceEntries(model->entries());
    calendarModel.setScope(MacCalendarScope::week);
    for (int week = 0; week < 12; ++week) {
        int standups = 0;
        for (const auto &list : calendarModel.layout().timedByDay)
            standups += int(list.size());
        EXPECT_EQ(standups, 1) << "week " << week;
        calendarModel.step(1);
    }
}

TEST_F(TeamCalendarTest, EventWritesChangeNothingUntilTheBackendAnswered)
{
    model->hydrate();
    // A title of only blanks is refused before any request and sets no error.
    EXPECT_FALSE(
        run(model->createItem(u" \n "_s, u"2026-02-02T09:00:00Z"_s, std::nullopt, false, std::nullopt, team.id, {})));
    EXPECT_FALSE(model->lastMutationError());
    signedIn.reset();
    // With nobody signed in, the write fails and the model keeps a readable error for the page.
    EXPECT_FALSE(
        run(model->createItem(marker, u"2026-02-02T09:00:00Z"_s, std::nullopt, false, std::nullopt, team.id, {})));
    EXPECT_EQ(model->lastMutationError(), u"Not signed in."_s);
    signedIn = DemoBackend::maya;

    // This passes an empty description and an explicit end. The empty description is read back as
    // no description, and the event zone comes from the calendar.
    ASSERT_TRUE(run(model->createItem(marker + u" review"_s, u"2026-02-02T09:00:00Z"_s, u"2026-02-02T10:00:00Z"_s,
                                      false, u""_s, team.id, {DemoBackend::theo})));
    EXPECT_FALSE(model->lastMutationError());
    ASSERT_EQ(written().size(), 1);
    const CalendarItem created = model->itemsById().value(written().first().id);
    EXPECT_EQ(created.description, std::nullopt);
    EXPECT_EQ(created.eventTimezone, u"Europe/Berlin"_s);
    EXPECT_EQ(model->entries().size(), 1);

    CalendarItemPatch rename;
    rename.title = CalendarItemPatch::Field<QString>::set(marker + u" renamed"_s);
    // An update for an id the model does not hold fails. The real update is made after focusing
    // the created event, and the focused copy and the entries show the new title.
    EXPECT_FALSE(run(model->updateItem(QUuid::createUuid(), rename)));
    model->focusItem(created.id);
    ASSERT_TRUE(run(model->updateItem(created.id, rename)));
    EXPECT_EQ(model->focusedItem()->title, marker + u" renamed"_s);
    EXPECT_EQ(model->entries().first().item().title, marker + u" renamed"_s);

    // A delete that removes nothing is refused: the event stays and the page shows the error.
    model->focusItem(QUuid::createUuid());
    run(model->deleteItem());
    EXPECT_EQ(model->loadState().kind, TeamCalendarViewModel::LoadState::Kind::error);
    EXPECT_EQ(written().size(), 1);

    // Deleting the focused event removes the row, clears the focus and leaves no entries.
    model->focusItem(created.id);
    run(model->deleteItem());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_FALSE(model->focusedItemId());
    EXPECT_TRUE(model->entries().isEmpty());
}

// A sign-out closes the client under the event writes: each is cancelled, changes nothing, and the
// page shows no error for it.
TEST_F(TeamCalendarTest, EventWritesCancelledBySignOutShowNothing)
{
    const CalendarItem held = event(u"2026-02-02T09:00:00Z"_s);
    workspace().calendarItems = {held};
    model->hydrate();
    model->focusItem(held.id);
    // Shuts the transport down before the writes, so each request is cancelled rather than
    // answered.
    client->transport().shutDown();

    EXPECT_FALSE(
        run(model->createItem(marker, u"2026-02-02T09:00:00Z"_s, std::nullopt, false, std::nullopt, team.id, {})));
    EXPECT_EQ(model->lastMutationError(), std::nullopt);
    CalendarItemPatch rename;
    rename.title = CalendarItemPatch::Field<QString>::set(marker + u" renamed"_s);
    EXPECT_FALSE(run(model->updateItem(held.id, rename)));
    EXPECT_EQ(model->lastMutationError(), std::nullopt);
    run(model->deleteItem());
    EXPECT_NE(model->loadState().kind, TeamCalendarViewModel::LoadState::Kind::error)
        << model->loadState().message.toStdString();
    // Nothing reached the store: the held event is unchanged and still focused.
    EXPECT_EQ(store->state().calendarItems, QList<CalendarItem>{held});
    EXPECT_EQ(model->focusedItem()->title, held.title);
}

TEST_F(TeamCalendarTest, ANotificationOpensTheDayOfItsOccurrence)
{
    const CalendarItem daily = event(u"2026-01-20T08:00:00Z"_s, u"FREQ=DAILY"_s);
    workspace().calendarItems = {daily};
    model->hydrate();
    // The occurrence is two weeks after the first one, read in the calendar context.
    const Timestamp occurrence = *CalendarWireDate::parse(u"2026-02-03T08:00:00Z", calendar());

    EXPECT_EQ(model->revealNotifiedItem(daily.id, occurrence), occurrence);
    EXPECT_EQ(model->focusedItem()->id, daily.id);
    // Without an occurrence: the series' own first day.
    EXPECT_EQ(model->revealNotifiedItem(daily.id, std::nullopt), CalendarWireDate::parse(daily.startDate, calendar()));
    // An event the page does not have moves nothing and keeps no focus.
    EXPECT_EQ(model->revealNotifiedItem(QUuid::createUuid(), occurrence), std::nullopt);
    EXPECT_FALSE(model->focusedItemId());
}

TEST_F(TeamCalendarTest, AssignablePeopleComeFromTheProjectOrExactlyTheOrganisation)
{
    // Loads the organisation's members into the directory, so lookups by organisation can find
    // people.
    ASSERT_TRUE(run(directory.loadOrganizationMembers(u"Harborview Studio"_s, true)));
    team.memberIds = QList<QUuid>{DemoBackend::maya, DemoBackend::theo};
    workspace().projects = {team};
    model->hydrate();
    const auto ids = [](const QList<Profile> &people) {
        QList<QUuid> result;
        for (const Profile &person : people)
            result.append(person.id);
        std::sort(result.begin(), result.end());
        return result;
    };
    QList<QUuid> projectPeople{DemoBackend::maya, DemoBackend::theo};
    std::sort(projectPeople.begin(), projectPeople.end());

    struct Case {
        const char *what;
        std::optional<QUuid> project;
        std::optional<QString> organization;
        qsizetype count;
    };
    // A given project decides alone: its members count whatever the organisation says, and an
    // unknown project yields nobody. The organisation name must match exactly, with the same
    // letter case and no extra spaces.
    const Case cases[] = {
        {"the project's members, whatever the organisation", team.id, u"Elsewhere"_s, 2},
        {"a project the calendar does not hold", QUuid::createUuid(), u"Harborview Studio"_s, 0},
        {"neither a project nor an organisation", std::nullopt, std::nullopt, 0},
        {"another letter case", std::nullopt, u"harborview studio"_s, 0},
        {"surrounding spaces", std::nullopt, u" Harborview Studio"_s, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model->assignableProfiles(c.project, c.organization).size(), c.count) << c.what;
    EXPECT_EQ(ids(model->assignableProfiles(team.id, std::nullopt)), projectPeople);
    // Other programs sharing the backend may add people; the seeded four are all there.
    const QList<QUuid> organization = ids(model->assignableProfiles(std::nullopt, u"Harborview Studio"_s));
    for (const QUuid &person : {DemoBackend::maya, DemoBackend::theo, DemoBackend::priya, DemoBackend::jonas})
        EXPECT_TRUE(organization.contains(person));

    const QUuid stranger = QUuid::createUuid();
    // Returns, in input order, the ids that cannot be assigned. Jonas and the stranger are not
    // project members, while Theo is.
    EXPECT_EQ(model->incompatibleAssigneeIds({DemoBackend::jonas, stranger, DemoBackend::theo}, team.id, std::nullopt),
              QList<QUuid>({DemoBackend::jonas, stranger}));
    // With nobody assignable every id is returned, a repeated one twice.
    EXPECT_EQ(
        model->incompatibleAssigneeIds({DemoBackend::theo, stranger, DemoBackend::theo}, std::nullopt, std::nullopt),
        QList<QUuid>({DemoBackend::theo, stranger, DemoBackend::theo}));
}

TEST_F(TeamCalendarTest, LossOfAccessEmptiesTheCalendarUntilTheNextHydration)
{
    const CalendarItem daily = event(u"2026-01-20T08:00:00Z"_s, u"FREQ=DAILY"_s);
    TaskItem due;
    due.id = QUuid::createUuid();
    due.projectId = team.id;
    due.title = u"Launch"_s;
    due.dueDate = clock->now();
    workspace().calendarItems = {daily};
    workspace().activeTasks = StoreList<TaskItem>::fromList({due});
    model->hydrate();
    model->focusItem(daily.id);
    ASSERT_FALSE(model->entries().isEmpty());
    const Timestamp shownMonth = model->displayedMonth();

    // A copy of the rows taken before access is revoked, so the same rows can be written back when
    // access returns.
    const MacWorkspaceState shown = workspace();
    QSignalSpy entriesChanged(model.get(), &TeamCalendarViewModel::entriesChanged);
    store->revokeAccess(DemoBackend::maya);
    model->hydrate();
    // A single entriesChanged signal covers the emptying. Items, projects, focus and the last
    // error are all cleared, the state goes back to loading, and the displayed month stays.
    EXPECT_EQ(entriesChanged.count(), 1);
    EXPECT_TRUE(model->entries().isEmpty());
    EXPECT_TRUE(model->itemsById().isEmpty());
    EXPECT_TRUE(model->projectsById().isEmpty());
    EXPECT_FALSE(model->focusedItemId());
    EXPECT_FALSE(model->lastMutationError());
    EXPECT_EQ(model->loadState().kind, TeamCalendarViewModel::LoadState::Kind::loading);
    EXPECT_EQ(model->displayedMonth(), shownMonth);

    // Restores the rows and readiness, so the next hydrate() loads the event and the task again.
    workspace() = shown;
    MacDataStoreTestPeer::makeReady(*store, DemoBackend::maya);
    model->hydrate();
    EXPECT_EQ(model->loadState().kind, TeamCalendarViewModel::LoadState::Kind::loaded);
    EXPECT_TRUE(model->itemsById().contains(daily.id));
    EXPECT_TRUE(std::any_of(model->entries().cbegin(), model->entries().cend(),
                            [&](const CalendarEntry &entry) { return !entry.isItem() && entry.task().id == due.id; }));
}

} // namespace
