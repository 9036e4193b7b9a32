#include "viewmodels/trackers/MacProjectCycleTrackersModel.h"

#include "support/DemoBackend.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "store/MacDataStore.h"
#include "store/MacStoreModelWiring.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> addTwiceTogether(MacProjectCycleTrackersModel *model, CycleTracker shown)
{
    // Both clicks are out before either answer arrives, each from the row as it showed then.
    auto one = model->setCount(shown, std::nullopt, shown.currentCount + 1);
    auto other = model->setCount(shown, std::nullopt, shown.currentCount + 1);
    co_await std::move(one);
    co_await std::move(other);
}

// A project of its own for each test, with Maya as its member, counted and configured through
// Maya's model over a store laid out by hand.
class ProjectTrackersModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    ProjectTrackersModelTest()
    {
        project.id = QUuid::createUuid();
        project.name = u"Trackers model test "_s + project.id.toString();
        project.memberIds = QList<QUuid>{DemoBackend::maya};
        project.organizationName = u"Harborview Studio"_s;
        project.hasTrackers = false;
        Json row = Json::object();
        row["id"] = UuidText::upperUtf8(project.id);
        row["name"] = project.name.toStdString();
        row["member_ids"] = Json::array({UuidText::upperUtf8(DemoBackend::maya)});
        row["organization_name"] = "Harborview Studio";
        run(admin->from(u"projects"_s).insert(row).execute());

        MacDataStoreTestPeer::makeReady(store, DemoBackend::maya);
        MacWorkspaceState &workspace = MacDataStoreTestPeer::state(store);
        workspace.projects = {project};
        workspace.knownProjectIds = {project.id};
        workspace.feedsReady = true;
        MacProjectCycleTrackersModel::Services services;
        services.client = maya.get();
        model = std::make_unique<MacProjectCycleTrackersModel>(project, DemoBackend::maya, services);
        MacStoreModelWiring::wireAndHydrate(store, *model, DemoBackend::maya);
        // As on the project page: the model learns of its writes through the store's revisions.
        hydrator = std::make_unique<MacStoreRevisionHydrator>(store, *model);
        hydrator->pageAppeared();
    }

    ~ProjectTrackersModelTest() override { run(admin->from(u"projects"_s).remove().eq(u"id"_s, project.id).execute()); }

    CycleTracker stored(const QUuid &id) { return *run(CycleTrackerRepository(*admin).fetchTracker(id)); }

    MacCycleTrackerDraft draft(QString name, CycleTracker::Cycle cycle, qint64 target)
    {
        MacCycleTrackerDraft d;
        d.name = std::move(name);
        d.cycle = cycle;
        d.target = target;
        return d;
    }

    std::unique_ptr<zelvor::backend::BackendClient> admin = DemoBackend::service();
    std::unique_ptr<zelvor::backend::BackendClient> maya = DemoBackend::signedIn(u"maya"_s);
    CalendarContext calendar = CalendarContext::system();
    Project project;
    MacDataStore store;
    std::unique_ptr<MacProjectCycleTrackersModel> model;
    std::unique_ptr<MacStoreRevisionHydrator> hydrator;
};

TEST_F(ProjectTrackersModelTest, CreatedTrackerIsMarkedCountedTogetherAndEditedWithoutLosingCounts)
{
    ASSERT_TRUE(model->isKnown());
    ASSERT_TRUE(run(model->create(draft(u"Posts"_s, CycleTracker::Cycle::weekly, 5), calendar.now())));
    ASSERT_EQ(model->trackers().size(), 1);
    EXPECT_EQ(model->trackers().first().position, 0);
    EXPECT_EQ(model->trackers().first().currentPeriodStart,
              TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, calendar.now(), calendar));
    // The first tracker marks its project with the row the backend returned.
    EXPECT_TRUE(model->project().hasTrackers.value_or(false));
    EXPECT_EQ(model->noticeMessage(), QString());

    const CycleTracker shown = model->trackers().first();
    run(addTwiceTogether(model.get(), shown));
    EXPECT_EQ(stored(shown.id).currentCount, 2);
    run(model->setCount(model->trackers().first(), std::nullopt, model->trackers().first().currentCount - 1));
    EXPECT_EQ(stored(shown.id).currentCount, 1);
    EXPECT_EQ(model->trackers().first().currentCount, 1);

    // Someone else counts while the editor is open: renaming keeps their count.
    run(CycleTrackerRepository(*admin).updateProgress(shown.id, std::nullopt, 4));
    MacCycleTrackerDraft renamed = MacCycleTrackerDraft::fromTracker(shown);
    renamed.name = u"Blog posts"_s;
    ASSERT_TRUE(run(model->update(shown, renamed, calendar.now())));
    EXPECT_EQ(stored(shown.id).name, u"Blog posts"_s);
    EXPECT_EQ(stored(shown.id).currentCount, 4);

    // A second tracker goes after it; deleting it removes it from the store, the marker stays.
    ASSERT_TRUE(run(model->create(draft(u"Videos"_s, CycleTracker::Cycle::monthly, 2), calendar.now())));
    ASSERT_EQ(model->trackers().size(), 2);
    const CycleTracker second = model->trackers().last();
    EXPECT_EQ(second.position, 1);
    run(model->remove(second.id));
    EXPECT_EQ(model->trackers().size(), 1);
    EXPECT_TRUE(model->project().hasTrackers.value_or(false));
    EXPECT_EQ(model->errorMessage(), QString());
}

TEST_F(ProjectTrackersModelTest, RefusedAndOverlappingWritesAreReportedNotShownAsDone)
{
    ASSERT_TRUE(run(model->create(draft(u"Posts"_s, CycleTracker::Cycle::weekly, 5), calendar.now())));
    const CycleTracker tracker = model->trackers().first();

    // A write that arrives while another is out is dropped without a message.
    auto first = model->update(tracker, MacCycleTrackerDraft::fromTracker(tracker), calendar.now());
    EXPECT_FALSE(run(model->update(tracker, MacCycleTrackerDraft::fromTracker(tracker), calendar.now())));
    EXPECT_TRUE(run(std::move(first)));

    // Gone in the backend: the delete and the count fail and say so, and the store keeps the row.
    run(admin->from(u"cycle_trackers"_s).remove().eq(u"id"_s, tracker.id).execute());
    run(model->remove(tracker.id));
    EXPECT_FALSE(model->errorMessage().isEmpty());
    EXPECT_EQ(model->trackers().size(), 1);
    EXPECT_FALSE(model->isMutating());
    model->clearErrorMessage();
    run(model->setCount(tracker, std::nullopt, tracker.currentCount + 1));
    EXPECT_EQ(model->errorMessage(), MacProjectCycleTrackersModel::countFailedText);
}

} // namespace
