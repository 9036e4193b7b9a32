/*
 * Runs the My Home model against the demo backend, signed in as one demo user. The fixture readies
 * a MacDataStore for that user and loads the personal bucket project into it. It marks personal
 * tasks and feeds as ready, then builds the model from a task page environment. Task, tracker and
 * project sources from the store are attached, and the model hydrates from them. The signed-in id
 * lives in one optional that the environment, the notifications and the store all read through
 * lambdas, so resetting it signs the user out everywhere at once. The rows a test creates start
 * with a marker, and an admin client deletes them by name when each test ends.
 */
#include "viewmodels/home/MacHomeModel.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "store/MacDataStore.h"
#include "support/MacDataStoreTestPeer.h"
#include "viewmodels/home/MacHomeDeletionError.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::run;
using namespace Qt::StringLiterals;

namespace {

// The marker ends in a space, and cleanup matches names that begin with it.
const QString marker = u"home-model-test "_s;

// Both calls are made before either is awaited, so the second starts while the first may still be
// pending. The results come back in call order.
template <typename T>
QCoro::Task<QList<T>> bothOf(QCoro::Task<T> first, QCoro::Task<T> second)
{
    QList<T> results;
    results.append(co_await std::move(first));
    results.append(co_await std::move(second));
    co_return results;
}

QCoro::Task<> bothDone(QCoro::Task<> first, QCoro::Task<> second)
{
    co_await std::move(first);
    co_await std::move(second);
}

// Returns the kind of a MacHomeDeletionError and lets any other exception through. If the deletion
// succeeds, the test is failed and failed is returned so the caller still gets a value.
MacHomeDeletionError::Kind deletionFailure(QCoro::Task<Project> deletion)
{
    try {
        run(std::move(deletion));
    } catch (const MacHomeDeletionError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "the deletion went through";
    return MacHomeDeletionError::Kind::failed;
}

// Maya's My Home over a store that holds her personal bucket, on her own signed-in client. Rows
// a test makes carry `marker` in their name or title.
class MacHomeModelBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    MacHomeModelBackendTest()
    {
        MacDataStoreTestPeer::makeReady(store, DemoBackend::maya);
        // The bucket is fetched with the demo user's own client and then applied to the store for
        // that user.
        bucket = run(ProjectRepository(*maya).fetchProject(DemoBackend::mayaPersonalBucket));
        MacDataStoreTestPeer::applyProject(store, bucket, DemoBackend::maya);
        MacWorkspaceState &workspace = MacDataStoreTestPeer::state(store);
        workspace.personalTasksReady = true;
        workspace.feedsReady = true;

        TaskPageEnvironment environment;
        environment.client = maya.get();
        environment.directory = &directory;
        environment.notifications = &notifications;
        // The lambda reads signedIn on every call, so a later reset takes effect without
        // rebuilding anything.
        environment.currentUserId = [this] { return signedIn; };
        model = std::make_unique<MacHomeModel>(environment);
        model->setSource(store.makeTaskStoreSource(DemoBackend::maya));
        model->setCycleTrackerStore(store.makeCycleTrackerStoreSource(DemoBackend::maya));
        model->projectStore = store.makeProjectStoreSource(DemoBackend::maya);
        // Hydrating last means the model reads the store only after all its sources are attached.
        model->hydrate();
    }

    ~MacHomeModelBackendTest() override
    {
        run(admin->from(u"tasks"_s).remove().like(u"title"_s, marker + u'*').execute());
        run(admin->from(u"cycle_trackers"_s).remove().like(u"name"_s, marker + u'*').execute());
        run(admin->from(u"projects"_s).remove().like(u"name"_s, marker + u'*').execute());
    }

    // The task is created only in the backend, and the model sees it only once hold() puts it in
    // the store.
    TaskItem bucketTask(const QString &title)
    {
        const TaskItem created = run(
            TaskRepository(*maya).createTask(marker + title, bucket, {}, 0, std::nullopt, std::nullopt, std::nullopt));
        return created;
    }

    void hold(const TaskItem &task)
    {
        // The task is upserted into the store and then hydrated, so the model lists the task as
        // the store now holds it.
        store.makeTaskStoreSource(DemoBackend::maya).upsert(task);
        model->hydrate();
    }

    MacDataStoreServices storeServices()
    {
        MacDataStoreServices services;
        // The store reads the same optional, so it stops taking local writes once signedIn is
        // reset.
        services.currentUserId = [this] { return signedIn; };
        return services;
    }

    // Reads the row with the admin client, bypassing the model, to check what was actually
    // persisted.
    TaskItem stored(const TaskItem &task) { return *run(TaskRepository(*admin).fetchTaskIfExists(task.id)); }

    std::unique_ptr<zelvor::backend::BackendClient> admin = DemoBackend::service();
    std::unique_ptr<zelvor::backend::BackendClient> maya = DemoBackend::signedIn(u"maya"_s);
    std::optional<QUuid> signedIn = DemoBackend::maya;
    // Members initialise in declaration order. The directory, the notifications and the store
    // below therefore find maya and signedIn already set.
    DirectoryStore directory{*maya};
    NotificationAPIService notifications{*maya, [this] { return signedIn; }};
    // The store takes local writes only for the user signed in to it.
    MacDataStore store{storeServices()};
    Project bucket;
    std::unique_ptr<MacHomeModel> model;
};

TEST_F(MacHomeModelBackendTest, OverlappingBucketPreparationsShareOneAndHandItToTheStore)
{
    // Not held yet: the backend is asked, once for both callers.
    MacDataStoreTestPeer::state(store).projects.clear();
    model->hydrate();
    ASSERT_FALSE(model->personalBucket());
    // Clearing the projects beforehand left the model without a bucket, so both calls must prepare
    // it.
    const QList<Project> prepared = run(bothOf(model->preparePersonalBucket(), model->preparePersonalBucket()));
    ASSERT_EQ(prepared.size(), 2);
    EXPECT_EQ(prepared[0].id, DemoBackend::mayaPersonalBucket);
    EXPECT_EQ(prepared[1].id, DemoBackend::mayaPersonalBucket);
    // The prepared bucket is handed to the store, so the model now reports it.
    ASSERT_TRUE(model->personalBucket());
    EXPECT_EQ(model->personalBucket()->id, DemoBackend::mayaPersonalBucket);

    signedIn.reset();
    // Once nobody is signed in, preparing the bucket throws.
    EXPECT_THROW(run(model->preparePersonalBucket()), std::exception);
}

TEST_F(MacHomeModelBackendTest, APersonalProjectIsCreatedListedAndDeletedWithItsGuards)
{
    const Project created = run(model->createPersonalProject(marker + u"Errands"_s, u"folder"_s, u"bg-sky-500"_s));
    // Only the new project is listed; the personal bucket is not.
    ASSERT_EQ(model->projectRows().size(), 1);
    EXPECT_EQ(model->projectRows()[0].project.id, created.id);

    using Kind = MacHomeDeletionError::Kind;
    // The personal bucket itself cannot be deleted, and neither can an id the model does not hold.
    // Both are reported as unavailable.
    EXPECT_EQ(deletionFailure(model->deletePersonalProject(DemoBackend::mayaPersonalBucket)), Kind::unavailable);
    EXPECT_EQ(deletionFailure(model->deletePersonalProject(QUuid::createUuid())), Kind::unavailable);

    const Project deleted = run(model->deletePersonalProject(created.id));
    EXPECT_EQ(deleted.id, created.id);
    EXPECT_TRUE(model->projectRows().isEmpty());
    // No deletion is marked as in progress once it has finished.
    EXPECT_FALSE(model->deletingPersonalProjectId());
    EXPECT_THROW(run(ProjectRepository(*admin).fetchProject(created.id)), std::exception);
}

TEST_F(MacHomeModelBackendTest, ARefusedDeletionKeepsTheProjectAndFreesTheNextDeletion)
{
    const Project created = run(model->createPersonalProject(marker + u"Gone"_s, u"folder"_s, u"bg-sky-500"_s));
    // Somebody else removed the row first: this deletion changes nothing and says so.
    run(admin->from(u"projects"_s).remove().eq(u"id"_s, created.id).execute());
    // The project is still held locally but the backend removes no row, so the error kind is
    // failed.
    EXPECT_EQ(deletionFailure(model->deletePersonalProject(created.id)), MacHomeDeletionError::Kind::failed);
    // The in-progress mark is cleared, so the next deletion is not blocked, and the project row
    // stays listed.
    EXPECT_FALSE(model->deletingPersonalProjectId());
    EXPECT_EQ(model->projectRows().size(), 1);
}

TEST_F(MacHomeModelBackendTest, CompletingAndReopeningArePersistedAndARefusedReopenIsUndone)
{
    const TaskItem task = bucketTask(u"laundry"_s);
    hold(task);
    ASSERT_EQ(model->personalTasks().size(), 1);

    run(model->toggleCompleted(task));
    EXPECT_TRUE(stored(task).isCompleted.value_or(false));
    // Completed tasks are not listed among the personal tasks.
    EXPECT_TRUE(model->personalTasks().isEmpty());

    // The reopen is given the backend's fresh copy of the task, which is marked completed.
    run(model->toggleCompleted(stored(task)));
    EXPECT_FALSE(stored(task).isCompleted.value_or(false));
    ASSERT_EQ(model->personalTasks().size(), 1);
    EXPECT_TRUE(model->loadState().is(MacHomeModel::LoadState::Kind::loaded));

    // The row is gone in the backend: the reopen changes no row, so the task is shown completed again.
    TaskItem completed = stored(task);
    completed.isCompleted = true;
    completed.completedAt = completed.createdAt;
    hold(completed);
    run(admin->from(u"tasks"_s).remove().eq(u"id"_s, task.id).execute());
    run(model->toggleCompleted(completed));
    // The reopen updated no row, so the model shows an error and puts the task back to completed,
    // which takes it out of the list.
    EXPECT_TRUE(model->loadState().is(MacHomeModel::LoadState::Kind::error));
    EXPECT_TRUE(model->personalTasks().isEmpty());
}

TEST_F(MacHomeModelBackendTest, NotesAndAssigneesOfAPersonalTaskAreWrittenAsTheRulesSay)
{
    const TaskItem task = bucketTask(u"plan the trip"_s);
    hold(task);
    // A note of only whitespace writes nothing, and the next note is trimmed.
    run(model->addNote(task, u" \n  "_s));
    EXPECT_FALSE(stored(task).notes.has_value() && !stored(task).notes->isEmpty());
    run(model->addNote(task, u"  pack light  "_s));
    EXPECT_EQ(stored(task).notes.value_or(QString()), u"pack light"_s);
    // A personal task takes nobody, whoever was asked for.
    run(model->setAssignees(model->personalTasks()[0], {DemoBackend::theo}));
    EXPECT_TRUE(stored(task).assigneeIds.value_or(QList<QUuid>()).isEmpty());
    EXPECT_TRUE(model->loadState().is(MacHomeModel::LoadState::Kind::loaded));
}

TEST_F(MacHomeModelBackendTest, TheDetailPanelWritesThroughMyHomeAndFollowsItsRows)
{
    const TaskItem task = bucketTask(u"fix the bike"_s);
    hold(task);
    TaskDetailHost &host = *model;
    ASSERT_EQ(host.taskWithId(task.id), model->personalTasks()[0]);
    int followed = 0;
    QObject context;
    // The callback counts each change that My Home reports about its rows to the panel's host.
    host.followTasks(&context, [&] { ++followed; });

    // A link the panel adds without a title is named by its host, as a row's link is.
    run(host.addLink(model->personalTasks()[0], u"example.com/pumps"_s, QString()));
    EXPECT_TRUE(stored(task).description.value_or(QString()).contains(u"example.com"_s));
    EXPECT_GE(followed, 1);

    // The panel's own edits reach the store, and My Home lists the edited task.
    const std::unique_ptr<TaskDetailViewModel> panel = host.makeDetailViewModel(model->personalTasks()[0], {});
    // The panel's save goes to the backend and then shows up in My Home's own copy of the task.
    run(panel->saveNotes({u"oil the chain"_s}));
    EXPECT_EQ(stored(task).notes.value_or(QString()), u"oil the chain"_s);
    ASSERT_TRUE(model->taskWithId(task.id));
    EXPECT_EQ(model->taskWithId(task.id)->notes.value_or(QString()), u"oil the chain"_s);
}

TEST_F(MacHomeModelBackendTest, ARefusedPriorityIsUndone)
{
    const TaskItem task = bucketTask(u"call the bank"_s);
    hold(task);
    // With the row gone from the backend, the priority change fails, the model shows an error and
    // the task is not left marked as priority.
    run(admin->from(u"tasks"_s).remove().eq(u"id"_s, task.id).execute());
    run(model->togglePriority(task));
    EXPECT_TRUE(model->loadState().is(MacHomeModel::LoadState::Kind::error));
    ASSERT_EQ(model->personalTasks().size(), 1);
    EXPECT_FALSE(model->personalTasks()[0].isPriority.value_or(false));
}

TEST_F(MacHomeModelBackendTest, TwoQuickTrackerClicksBothCount)
{
    const CalendarContext calendar = CalendarContext::system();
    CycleTrackerRepository::InsertPayload payload;
    payload.id = QUuid::createUuid();
    payload.projectId = bucket.id;
    payload.name = marker + u"pages read"_s;
    payload.unitLabel = u"pages"_s;
    payload.target = 50;
    // The period start is the current week's key, so the tracker starts in its running period with
    // a count of 3.
    payload.currentPeriodStart =
        TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, calendar.now(), calendar);
    payload.currentCount = 3;
    const CycleTracker tracker = run(CycleTrackerRepository(*admin).insertTracker(payload));
    // The tracker is placed straight into the store state and read in by hydrating.
    MacDataStoreTestPeer::state(store).cycleTrackers = {tracker};
    model->hydrate();
    ASSERT_EQ(model->trackers().size(), 1);

    using Step = MacHomeModel::TrackerStep;
    // The two clicks are issued back to back and both count: 3 + 2 = 5 in the backend.
    run(bothDone(model->countTracker(tracker.id, Step::addOne), model->countTracker(tracker.id, Step::addOne)));
    EXPECT_EQ(run(CycleTrackerRepository(*admin).fetchTracker(tracker.id))->currentCount, 5);
    // Removing one brings the count to 4 in both the backend and the model.
    run(model->countTracker(tracker.id, Step::removeOne));
    EXPECT_EQ(run(CycleTrackerRepository(*admin).fetchTracker(tracker.id))->currentCount, 4);
    EXPECT_EQ(model->trackers()[0].currentCount, 4);
    // Resetting the period sets the count back to 0.
    run(model->countTracker(tracker.id, Step::resetPeriod));
    EXPECT_EQ(run(CycleTrackerRepository(*admin).fetchTracker(tracker.id))->currentCount, 0);
}

} // namespace
