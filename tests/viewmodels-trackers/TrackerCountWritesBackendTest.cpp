/*
 * Checks against the demo backend that counts written through TrackersViewModel end up in the
 * stored tracker row. It covers two members counting at once, quick clicks and a reset, a copy
 * from an older period, a page fed by MacDataStore, and a count on a deleted tracker. Each test
 * inserts its rows through the admin client, names them with `marker`, gives every member a model
 * of their own and reads the row back with `stored`. The fixture's destructor removes those rows
 * after every test. Every task is driven through `run`, whose return value the fixture uses as the
 * task's result.
 */
#include "viewmodels/trackers/TrackersViewModel.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "services/tasks/CycleTrackerRepository.h"
#include "store/MacDataStore.h"
#include "support/MacDataStoreTestPeer.h"
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using namespace Qt::StringLiterals;

namespace {

// Each inserted name is this text followed by a fresh id, so the destructor's pattern of marker
// plus '*' matches only rows these tests made.
const QString marker = u"count-write-test "_s;

// Both models are handed their copy and a value one above that copy's count, so both writes start
// from the same base.
QCoro::Task<> countTogether(TrackersViewModel *first, CycleTracker firstCopy, TrackersViewModel *second,
                            CycleTracker secondCopy)
{
    // Both writes are out before either answer arrives.
    auto one = first->setCount(firstCopy, std::nullopt, firstCopy.currentCount + 1);
    auto other = second->setCount(secondCopy, std::nullopt, secondCopy.currentCount + 1);
    co_await std::move(one);
    co_await std::move(other);
}

// Trackers of the demo Marketing project counted by its members Maya and Jonas, each through a
// model of their own on their own client. A test's trackers carry `marker` in their name.
class TrackerCountWritesTest : public ::testing::Test {
protected:
    // The Qt application has to exist before the fixture's members build any backend client.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Runs after every test, including one that stopped on a failed assertion, so no marked
    // tracker outlives its test.
    ~TrackerCountWritesTest() override
    {
        run(admin->from(u"cycle_trackers"_s).remove().like(u"name"_s, marker + u'*').execute());
    }

    // Each model gets its own services: the given client and a current user that always answers
    // with the given id.
    std::unique_ptr<TrackersViewModel> modelFor(zelvor::backend::BackendClient &client, QUuid user)
    {
        TrackersServices services;
        services.client = &client;
        services.currentUserId = [user] { return std::optional<QUuid>(user); };
        return std::make_unique<TrackersViewModel>(services);
    }

    // Inserted through the admin client into the demo Marketing project, with a fresh id, so each
    // call makes a distinct row.
    CycleTracker insertTracker(QString periodKey, qint64 target, qint64 count)
    {
        CycleTrackerRepository::InsertPayload payload;
        payload.id = QUuid::createUuid();
        payload.projectId = DemoBackend::marketing;
        payload.name = marker + payload.id.toString();
        payload.unitLabel = u"posts"_s;
        payload.target = target;
        payload.currentPeriodStart = std::move(periodKey);
        payload.currentCount = count;
        return run(CycleTrackerRepository(*admin).insertTracker(payload));
    }

    // Re-reads the row through the admin client; the optional is dereferenced, so the row must
    // still exist.
    CycleTracker stored(const CycleTracker &tracker)
    {
        return *run(CycleTrackerRepository(*admin).fetchTracker(tracker.id));
    }

    // The weekly period key holding the system calendar's present moment, as the models compute
    // it.
    QString thisWeek() const
    {
        return TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, calendar.now(), calendar);
    }

    // The service client sets rows up and reads them back; the two signed-in clients are the
    // members whose models write counts.
    std::unique_ptr<zelvor::backend::BackendClient> admin = DemoBackend::service();
    std::unique_ptr<zelvor::backend::BackendClient> maya = DemoBackend::signedIn(u"maya"_s);
    std::unique_ptr<zelvor::backend::BackendClient> jonas = DemoBackend::signedIn(u"jonas"_s);
    CalendarContext calendar = CalendarContext::system();
};

TEST_F(TrackerCountWritesTest, TwoMembersCountingAtOnceBothLand)
{
    // Target 500 keeps the tracker short of its target for all 100 counts.
    const CycleTracker tracker = insertTracker(thisWeek(), 500, 0);
    auto mayaModel = modelFor(*maya, DemoBackend::maya);
    auto jonasModel = modelFor(*jonas, DemoBackend::jonas);
    // Each member counts from the copy their row showed when the page opened.
    for (int round = 0; round < 50; ++round)
        run(countTogether(mayaModel.get(), tracker, jonasModel.get(), tracker));
    // 50 rounds of two writes, each asking for 1 from a copy showing 0, give 100 only if every
    // write lands as one more than the stored count rather than replacing it with 1.
    EXPECT_EQ(stored(tracker).currentCount, 100);
    EXPECT_EQ(mayaModel->status(), QString());
    EXPECT_EQ(jonasModel->status(), QString());
}

TEST_F(TrackerCountWritesTest, QuickClicksAndTheWayBackDownAllCount)
{
    const CycleTracker tracker = insertTracker(thisWeek(), 5, 2);
    auto model = modelFor(*maya, DemoBackend::maya);
    // From a stored 2, two concurrent writes of 3 from the same copy give 4.
    run(countTogether(model.get(), tracker, model.get(), tracker));
    EXPECT_EQ(stored(tracker).currentCount, 4);
    // The copy still shows 2, so asking for 1 is one step down, and the stored 4 becomes 3.
    run(model->setCount(tracker, std::nullopt, tracker.currentCount - 1));
    EXPECT_EQ(stored(tracker).currentCount, 3);
    // A reset writes the current period with nothing counted, whatever was counted meanwhile.
    run(model->setCount(tracker, thisWeek(), 0));
    EXPECT_EQ(stored(tracker).currentCount, 0);
    EXPECT_EQ(model->status(), QString());
}

TEST_F(TrackerCountWritesTest, RolledPeriodIsWrittenOnlyOverThePeriodItCameFrom)
{
    // A week long past, with its target of 2 already exceeded by a count of 5.
    const CycleTracker tracker = insertTracker(u"2025-01-06"_s, 2, 5);
    // Another member's client moved it into this week and counted three meanwhile.
    run(CycleTrackerRepository(*admin).updateProgress(tracker.id, thisWeek(), 3));

    auto model = modelFor(*jonas, DemoBackend::jonas);
    // Jonas's copy still shows the old week with 5; writing 6 from it adds one to the 3 stored in
    // the current week, giving 4, and leaves the current week's key in place.
    run(model->setCount(tracker, std::nullopt, tracker.currentCount + 1));
    const CycleTracker after = stored(tracker);
    EXPECT_EQ(after.currentPeriodStart, thisWeek());
    EXPECT_EQ(after.currentCount, 4);
}

TEST_F(TrackerCountWritesTest, StoreBackedPageShowsItsTrackersAndHandsCountsToTheStore)
{
    CycleTracker tracker = insertTracker(thisWeek(), 5, 4);
    MacDataStore store;
    // The store is made ready for Maya, and its workspace state is then filled by hand with one
    // project and the inserted tracker.
    MacDataStoreTestPeer::makeReady(store, DemoBackend::maya);
    MacWorkspaceState &workspace = MacDataStoreTestPeer::state(store);
    Project marketing;
    marketing.id = DemoBackend::marketing;
    marketing.name = u"Marketing"_s;
    workspace.projects = {marketing};
    workspace.knownProjectIds = {marketing.id};
    // A due weekday of today makes the tracker count toward attention once the page loads.
    tracker.weeklyDueWeekday = TrackerCycleRules::weekdayNumber(calendar.day(calendar.now()));
    workspace.cycleTrackers = {tracker};

    auto model = modelFor(*maya, DemoBackend::maya);
    model->setSource(store.makeTaskStoreSource(DemoBackend::maya));
    model->setCycleTrackerStore(store.makeCycleTrackerStoreSource(DemoBackend::maya));
    // Until the feeds are in, the page keeps what it showed.
    model->hydrate();
    EXPECT_TRUE(model->groups().isEmpty());
    EXPECT_TRUE(model->loadState().is(TrackersViewModel::LoadState::Kind::idle));

    workspace.feedsReady = true;
    model->hydrate();
    ASSERT_EQ(model->attentionCount(), 1); // due today
    EXPECT_TRUE(model->loadState().is(TrackersViewModel::LoadState::Kind::loaded));

    // Reaching the target takes the tracker off the page at once, and the store holds the count.
    run(model->setCount(model->groups().first().trackers.first(), std::nullopt, 5));
    EXPECT_EQ(model->attentionCount(), 0);
    EXPECT_EQ(store.makeTaskStoreSource(DemoBackend::maya).snapshot().cycleTrackers.first().currentCount, 5);
    EXPECT_EQ(stored(tracker).currentCount, 5);
}

TEST_F(TrackerCountWritesTest, CountOfADeletedTrackerReportsTheFailure)
{
    const CycleTracker tracker = insertTracker(thisWeek(), 5, 1);
    // The model still holds a copy of the row the admin client has just deleted.
    run(CycleTrackerRepository(*admin).deleteTracker(tracker.id));
    auto model = modelFor(*maya, DemoBackend::maya);
    // The spy must be attached before the write to see the status change it causes.
    QSignalSpy status(model.get(), &TrackersViewModel::statusChanged);
    run(model->setCount(tracker, std::nullopt, tracker.currentCount + 1));
    EXPECT_EQ(model->status(), TrackersViewModel::countWriteFailedText);
    EXPECT_FALSE(status.isEmpty());
    // The reload after the failure leaves the model loaded, not in an error.
    EXPECT_TRUE(model->loadState().is(TrackersViewModel::LoadState::Kind::loaded));
}

} // namespace
