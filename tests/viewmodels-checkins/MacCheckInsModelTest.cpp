/*
 * Drives the check-ins page model of one organisation member through a fixture clocked at 15:00
 * UTC on 2033-06-15. Each test opens the page over a MacDataStore that a test peer marks ready and
 * fills. The store's workspace state supplies today's list, the page note and the on/off switch.
 * Other days are fetched from the local backend and kept in an archive that the page reads back on
 * later visits. A manual clock drives both the timer source and the day clock, so a test can cross
 * midnight. Rows a test writes to the backend are recorded and deleted by id when the fixture
 * ends.
 */
#include "viewmodels/checkins/MacCheckInsModel.h"

#include "services-workspace/WorkspaceBackendFixture.h"
#include "support/EventLoopWait.h"
#include "support/MacDataStoreTestPeer.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"

#include <QtCore/QTimeZone>

using zelvor::testing::run;
using zelvor::testing::waitUntil;
using namespace Qt::StringLiterals;
using Kind = MacCheckInsModel::LoadState::Kind;

namespace {

// The check-ins page of one person of the test organisation on June 15, 2033 (UTC): today comes
// from a workspace store the test lays out, past days and every write from the local backend.
class CheckInsModelTest : public WorkspaceBackendTest {
protected:
    // Day keys use ISO dates, the same form as localCalendarDate, so they compare directly with
    // stored rows.
    static inline const QString today = QStringLiteral("2033-06-15");
    static inline const QString yesterday = QStringLiteral("2033-06-14");
    static inline const QString twoDaysAgo = QStringLiteral("2033-06-13");

    // The timer source and the day clock share the one manual clock, so setting it moves both. The
    // zone getter always returns UTC, so days begin at UTC midnight.
    CheckInsModelTest()
        : clock(std::make_shared<ManualClock>(
            *Timestamp::fromQDateTime(QDateTime(QDate(2033, 6, 15), QTime(15, 0), QTimeZone::utc())))),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(clock.get())),
          dayClock(CalendarContext(QTimeZone::utc(), QLocale(QLocale::English), Qt::Monday, clock), timers,
                   [] { return QTimeZone(QTimeZone::utc()); })
    {
    }

    // Only ids appended to written are removed. Rows built by stored() never reach the backend, so
    // they need no cleanup.
    ~CheckInsModelTest() override
    {
        for (const QUuid &id : written)
            run(service().from(u"check_ins"_s).remove().eq(u"id"_s, id).execute());
    }

    // The page of `user` (the owner, a manager, unless told) over a ready store holding `stored`.
    MacCheckInsModel &open(QList<CheckIn> stored = {}, std::optional<QUuid> user = std::nullopt)
    {
        const QUuid viewer = user.value_or(ownerId());
        // The directory is built on the same client as the viewer: the owner's for the owner and
        // the member's otherwise.
        directory = std::make_unique<DirectoryStore>(viewer == ownerId() ? owner() : member());
        // Each call replaces the store, and then the model in makeModel. A test that calls open()
        // again therefore starts over from an empty, freshly laid-out store.
        store = std::make_unique<MacDataStore>();
        MacDataStoreTestPeer::makeReady(*store, viewer);
        MacWorkspaceState &state = MacDataStoreTestPeer::state(*store);
        state.orgName = organization();
        // With checkInsEnabled set and feedsReady true, the page reaches loaded at once. Resetting
        // the switch later leaves the page idle instead.
        state.checkInsEnabled = true;
        state.checkInsPageNote = u"Say what blocks you."_s;
        state.feedsReady = true;
        state.checkIns = std::move(stored);
        return makeModel(viewer);
    }

    // A new page model over the store as it is.
    MacCheckInsModel &makeModel(const QUuid &viewer)
    {
        MacCheckInsServices services;
        services.client = viewer == ownerId() ? &owner() : &member();
        services.directory = directory.get();
        services.clock = &dayClock;
        services.timers = timers;
        // The client passed to the model matches the viewer, so backend writes are made with that
        // person's rights.
        model = std::make_unique<MacCheckInsModel>(viewer, services);
        model->setSource(store->makeTaskStoreSource(viewer));
        model->checkInStore = store->makeCheckInStoreSource(viewer);
        // Syncing comes last, after both store sources are attached, so the first state a test
        // reads reflects the store as laid out.
        model->syncFromStore();
        return *model;
    }

    // A check-in of `author` on `day`, written to the backend.
    CheckIn posted(const QString &day, const QString &message, bool byOwner = true)
    {
        // The row is written with the owner's or the member's client, and its author follows the
        // same flag.
        CheckInRepository repo(byOwner ? owner() : member());
        const CheckIn row = run(repo.insert(byOwner ? ownerId() : memberId(), organization(), message, day));
        // The id is recorded for deletion when the fixture ends.
        written.append(row.id);
        return row;
    }

    // The row exists only in memory and is never written to the backend. Its createdAt combines
    // the day with an "hh:mm" time in UTC.
    static CheckIn stored(const QString &day, const QString &message, const QString &time, const QUuid &author)
    {
        CheckIn row;
        row.id = QUuid::createUuid();
        row.userId = author;
        row.organizationName = organization();
        row.message = message;
        row.localCalendarDate = day;
        row.createdAt = *Timestamp::fromQDateTime(
            QDateTime(QDate::fromString(day, Qt::ISODate), QTime::fromString(time, u"hh:mm"_s), QTimeZone::utc()));
        return row;
    }

    Timestamp dayStart(const QString &day) const
    {
        // This is the same day start that selectDay takes and viewedDay reports, so tests compare
        // days with it.
        return dayClock.calendar().startOfDay(QDate::fromString(day, Qt::ISODate));
    }

    void showDay(const QString &day)
    {
        model->selectDay(dayStart(day));
        // The wait ends on any state other than loading, including loaded and error.
        ASSERT_TRUE(waitUntil([&] { return !model->loadState().is(Kind::loading); }));
    }

    static QStringList messages(const QList<CheckIn> &rows)
    {
        QStringList texts;
        for (const CheckIn &row : rows)
            texts.append(row.message);
        return texts;
    }
    QStringList storedMessages() const { return messages(MacDataStoreTestPeer::state(*store).checkIns); }

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    MacDayClock dayClock;
    std::unique_ptr<DirectoryStore> directory;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<MacCheckInsModel> model;
    QList<QUuid> written;
};

} // namespace

// Only today's two rows show, oldest first: early at 08:00, then late at 11:00. Yesterday's row is
// left out. myCheckIn is the viewer's own row, and the owner wrote "early".
TEST_F(CheckInsModelTest, TodayIsTheStoresListAndFollowsTheWorkspaceSwitch)
{
    MacCheckInsModel &page =
        open({stored(today, u"late"_s, u"11:00"_s, memberId()), stored(yesterday, u"old"_s, u"09:00"_s, memberId()),
              stored(today, u"early"_s, u"08:00"_s, ownerId())});
    EXPECT_EQ(page.loadState().kind, Kind::loaded);
    EXPECT_EQ(messages(page.entries()), (QStringList{u"early"_s, u"late"_s}));
    EXPECT_EQ(page.pageNote(), u"Say what blocks you."_s);
    EXPECT_EQ(page.myCheckIn()->message, u"early"_s);

    // Before the organisation row is read the list shows but the state stays where it was.
    MacWorkspaceState &state = MacDataStoreTestPeer::state(*store);
    // Resetting the switch means the organisation row has not been read yet.
    state.checkInsEnabled.reset();
    state.checkIns.append(stored(today, u"later"_s, u"12:00"_s, memberId()));
    // The rebuilt model reads the same store and now lists three of today's rows: early, late and
    // later.
    makeModel(ownerId());
    EXPECT_EQ(model->loadState().kind, Kind::idle);
    EXPECT_EQ(model->entries().size(), 3);

    // Switched off: nothing shows, on a past day too.
    open({stored(today, u"early"_s, u"08:00"_s, ownerId())});
    // The switch is turned off while a past day is shown, to prove that the disabled state also
    // clears a fetched day.
    showDay(twoDaysAgo);
    MacDataStoreTestPeer::state(*store).checkInsEnabled = false;
    model->syncFromStore();
    EXPECT_EQ(model->loadState().kind, Kind::disabled);
    EXPECT_TRUE(model->entries().isEmpty());
}

TEST_F(CheckInsModelTest, AFailedStoreShowsItsFailureInsteadOfLoadingForever)
{
    MacCheckInsModel &page = open({stored(today, u"early"_s, u"08:00"_s, ownerId())});
    // The store's failure text is passed through unchanged as the page's error.
    MacDataStoreTestPeer::setPhase(*store, MacDataStorePhase::makeFailed(u"The workspace could not be loaded."_s));
    page.syncFromStore();
    EXPECT_EQ(page.loadState(), (MacCheckInsModel::LoadState{Kind::error, u"The workspace could not be loaded."_s}));
    EXPECT_TRUE(page.entries().isEmpty());
    // A store that is merely still loading changes nothing.
    MacDataStoreTestPeer::setPhase(*store, {MacDataStorePhase::loading, {}});
    page.syncFromStore();
    EXPECT_EQ(page.loadState().kind, Kind::error);
}

TEST_F(CheckInsModelTest, PastDaysAreFetchedOnceAndTodayIsTheLatestDay)
{
    posted(yesterday, u"Yesterday's plan"_s, false);
    MacCheckInsModel &page = open();
    // A day after today is clamped to today, and the page keeps following today.
    page.selectDay(dayStart(u"2033-07-01"_s));
    EXPECT_EQ(page.viewedDay(), dayStart(today));
    EXPECT_TRUE(page.isFollowingToday());
    // Today is the latest day, so stepping forward stays put.
    page.showNextDay();
    EXPECT_EQ(page.viewedDay(), dayStart(today));

    // Yesterday is not archived yet, so the page starts loading and stops following today.
    page.showPreviousDay();
    EXPECT_EQ(page.loadState().kind, Kind::loading);
    EXPECT_FALSE(page.isFollowingToday());
    ASSERT_TRUE(waitUntil([&] { return page.loadState().is(Kind::loaded); }));
    EXPECT_EQ(messages(page.entries()), QStringList{u"Yesterday's plan"_s});

    // Back to a loaded day: the archive answers, so a row written meanwhile is not there yet.
    posted(yesterday, u"Written later"_s);
    page.showNextDay();
    EXPECT_TRUE(page.isFollowingToday());
    // The archive answers at once: the state is loaded without any wait, and it still lacks
    // "Written later".
    page.showPreviousDay();
    EXPECT_EQ(page.loadState().kind, Kind::loaded);
    EXPECT_EQ(messages(page.entries()), QStringList{u"Yesterday's plan"_s});
    // Refreshing drops the day from the archive and fetches it again.
    run(page.refreshCheckIns());
    EXPECT_EQ(messages(page.entries()), (QStringList{u"Yesterday's plan"_s, u"Written later"_s}));
}

TEST_F(CheckInsModelTest, MovingOnCancelsTheFetchOfTheDayLeft)
{
    posted(yesterday, u"Never archived"_s);
    MacCheckInsModel &page = open();
    // The first selection starts a fetch for yesterday, and the second selection right after it
    // cancels that fetch.
    page.selectDay(dayStart(yesterday));
    page.selectDay(dayStart(twoDaysAgo));
    ASSERT_TRUE(waitUntil([&] { return page.loadState().is(Kind::loaded); }));
    EXPECT_TRUE(page.entries().isEmpty());
    // Events are processed for 200 ms to give a cancelled fetch time to finish if it had not been
    // stopped.
    zelvor::testing::processEventsFor(200);
    // A missing archive entry (nullopt) means the day was never fetched. twoDaysAgo, by contrast,
    // was fetched and found empty.
    EXPECT_EQ(page.archivedDay(yesterday), std::nullopt);
    EXPECT_EQ(page.archivedDay(twoDaysAgo), QList<CheckIn>{});
}

TEST_F(CheckInsModelTest, TheFirstPostChecksInAndLaterOnesFollowUp)
{
    MacCheckInsModel &page = open();
    // A message of only whitespace sends nothing and creates no check-in.
    run(page.postCheckIn(u" \n "_s));
    EXPECT_FALSE(page.myCheckIn().has_value());

    // The message is trimmed before it is sent, and it becomes the viewer's check-in for today.
    run(page.postCheckIn(u"  Planning the launch \n"_s));
    ASSERT_TRUE(page.myCheckIn().has_value());
    written.append(page.myCheckIn()->id);
    EXPECT_EQ(page.myCheckIn()->message, u"Planning the launch"_s);
    EXPECT_EQ(page.myCheckIn()->localCalendarDate, today);
    EXPECT_EQ(page.errorMessage(), std::nullopt);
    EXPECT_FALSE(page.isSubmitting());
    EXPECT_EQ(storedMessages(), QStringList{u"Planning the launch"_s});

    // Once the viewer has a check-in for the day, further posts are added as follow-ups rather
    // than new check-ins.
    run(page.postCheckIn(u"Launch moved to Friday"_s));
    run(page.postCheckIn(u"Copy is done"_s));
    ASSERT_EQ(page.entries().size(), 1);
    QStringList followUps;
    for (const CheckInUpdate &update : page.entries().first().updates.value_or(QList<CheckInUpdate>{}))
        followUps.append(update.message);
    EXPECT_EQ(followUps, (QStringList{u"Launch moved to Friday"_s, u"Copy is done"_s}));
    // The store holds the same row as the page, follow-ups included.
    EXPECT_EQ(MacDataStoreTestPeer::state(*store).checkIns.first(), page.entries().first());
}

TEST_F(CheckInsModelTest, RefusedPostsSayWhyAndSendNothing)
{
    struct Case {
        const char *what;
        std::optional<QString> orgName;
        std::optional<bool> enabled;
        QString message;
    };
    const Case cases[] = {
        {"no organisation", std::nullopt, true, MacCheckInsModel::noOrganizationMessage},
        {"empty organisation", QString(), true, MacCheckInsModel::noOrganizationMessage},
        {"switch not read yet", organization(), std::nullopt, MacCheckInsModel::disabledMessage},
    };
    for (const Case &c : cases) {
        // Each case opens a fresh page and store, so no case sees the previous case's state.
        MacCheckInsModel &page = open();
        MacWorkspaceState &state = MacDataStoreTestPeer::state(*store);
        state.orgName = c.orgName;
        state.checkInsEnabled = c.enabled;
        page.syncFromStore();
        run(page.postCheckIn(u"Refused"_s));
        EXPECT_EQ(page.errorMessage(), c.message) << c.what;
        EXPECT_FALSE(page.isSubmitting()) << c.what;
        EXPECT_TRUE(page.entries().isEmpty()) << c.what;
    }
    // Nothing for today reached the backend, which proves that every refused post sent nothing.
    CheckInRepository repo(owner());
    EXPECT_TRUE(run(repo.fetchForDay(organization(), today)).isEmpty());
}

TEST_F(CheckInsModelTest, APostLandsOnTheDayItWasMadeFor)
{
    MacCheckInsModel &page = open({stored(today, u"Today's"_s, u"08:00"_s, memberId())});
    showDay(yesterday);
    ASSERT_TRUE(page.entries().isEmpty());

    // Posted for yesterday; the user is back on today before the answer comes.
    QCoro::Task<> post = page.postCheckIn(u"Forgot to post this"_s);
    page.selectDay(dayStart(today));
    run(std::move(post));

    // Today's list is unchanged by the post.
    EXPECT_EQ(messages(page.entries()), QStringList{u"Today's"_s});
    EXPECT_EQ(page.loadState().kind, Kind::loaded);
    // The new row went into yesterday's archive, and its date is yesterday, the day the post was
    // made for.
    const std::optional<QList<CheckIn>> archived = page.archivedDay(yesterday);
    ASSERT_TRUE(archived.has_value());
    ASSERT_EQ(messages(*archived), QStringList{u"Forgot to post this"_s});
    // The backend row is recorded for cleanup.
    written.append(archived->first().id);
    EXPECT_EQ(archived->first().localCalendarDate, yesterday);

    // A follow-up to yesterday's check-in, made on yesterday, ends while today is shown.
    showDay(yesterday);
    // This follow-up attaches to yesterday's check-in, which by now exists, and it lands in
    // yesterday's archive.
    QCoro::Task<> followUp = page.postCheckIn(u"And this"_s);
    page.selectDay(dayStart(today));
    run(std::move(followUp));
    EXPECT_EQ(messages(page.entries()), QStringList{u"Today's"_s});
    EXPECT_EQ(page.archivedDay(yesterday)->first().updates->size(), 1);
}

TEST_F(CheckInsModelTest, ARefusedDeletionPutsBackOnlyItsOwnCheckIn)
{
    const CheckIn managers = posted(yesterday, u"Manager's"_s);
    const CheckIn own = posted(yesterday, u"Own"_s, false);
    // The page is opened as the member, who did not post the manager's check-in.
    MacCheckInsModel &page = open({stored(today, u"Today's"_s, u"08:00"_s, ownerId())}, memberId());
    showDay(yesterday);
    ASSERT_EQ(page.entries().size(), 2);
    EXPECT_FALSE(page.canDelete(managers));
    EXPECT_TRUE(page.canDelete(own));

    // A member may not delete the manager's check-in: it leaves at once and comes back, into its
    // own day only, while the user has moved on to today.
    QCoro::Task<> deletion = page.deleteCheckIn(managers);
    // The check-in leaves both the shown list and yesterday's archive before the backend has
    // answered.
    EXPECT_EQ(messages(page.entries()), QStringList{u"Own"_s});
    EXPECT_EQ(messages(*page.archivedDay(yesterday)), QStringList{u"Own"_s});
    page.selectDay(dayStart(today));
    run(std::move(deletion));
    // After the refusal, today's list is still untouched. The manager's check-in is back in
    // yesterday's archive, ahead of "Own", and an error message is set.
    EXPECT_EQ(messages(page.entries()), QStringList{u"Today's"_s});
    EXPECT_EQ(messages(*page.archivedDay(yesterday)), (QStringList{u"Manager's"_s, u"Own"_s}));
    EXPECT_TRUE(page.errorMessage().has_value());

    // The own check-in goes for good.
    showDay(yesterday);
    run(page.deleteCheckIn(own));
    EXPECT_EQ(messages(page.entries()), QStringList{u"Manager's"_s});
    // Only the manager's row is left in the backend for yesterday.
    EXPECT_TRUE(run(CheckInRepository(owner()).fetchForDay(organization(), yesterday)).size() == 1);
}

TEST_F(CheckInsModelTest, AManagerDeletesAnyonesCheckIn)
{
    const CheckIn members = posted(today, u"Member's"_s, false);
    // The member's row is both stored locally and present in the backend, so the deletion reaches
    // a real row.
    MacCheckInsModel &page = open({members});
    ASSERT_EQ(page.entries().size(), 1);
    run(page.deleteCheckIn(members));
    EXPECT_EQ(page.errorMessage(), std::nullopt);
    EXPECT_TRUE(page.entries().isEmpty());
    // The deletion removes the row from the store's workspace state as well as from the page.
    EXPECT_TRUE(MacDataStoreTestPeer::state(*store).checkIns.isEmpty());
    EXPECT_FALSE(rowOf(u"check_ins"_s, members.id).has_value());
}

TEST_F(CheckInsModelTest, AtMidnightTodayMovesOnlyWhileFollowed)
{
    // The stored row is dated the 16th, the day after the fixture's today.
    MacCheckInsModel &page = open({stored(u"2033-06-16"_s, u"Tomorrow's"_s, u"00:30"_s, memberId())});
    // The clock is set 5 seconds past midnight on the 16th, and the roll call moves the day clock
    // on.
    clock->set(*Timestamp::fromQDateTime(QDateTime(QDate(2033, 6, 16), QTime(0, 0, 5), QTimeZone::utc())));
    dayClock.rollDayIfNeeded(u"test"_s);
    // The page was following today, so it moves to the 16th and shows that day's row.
    EXPECT_EQ(page.viewedDay(), dayStart(u"2033-06-16"_s));
    EXPECT_EQ(messages(page.entries()), QStringList{u"Tomorrow's"_s});

    showDay(twoDaysAgo);
    // The page now shows a chosen past day and is no longer following today. After this roll it
    // stays on that past day.
    clock->set(*Timestamp::fromQDateTime(QDateTime(QDate(2033, 6, 17), QTime(0, 0, 5), QTimeZone::utc())));
    dayClock.rollDayIfNeeded(u"test"_s);
    EXPECT_EQ(page.viewedDay(), dayStart(twoDaysAgo));
}
