/*
 * Checks TaskPipelineRankRepository and PipelineRankStore against the demo backend. Direct
 * repository calls from the maya and theo clients show what each account may write and how a
 * refusal surfaces: a write that reaches no row gives
 * TaskPipelineRepositoryError::writeMatchedNothing, while a refused insert gives BackendError.
 * Each store test wires a PipelineRankStore to a FixedDirectory, a RecordingActivityLog and, in
 * one test, a PersonalTabBadgeInputChannel. Every add or remove can then be checked on the
 * backend, in ranks(), in the log and in the badge announcements. The store refuses adds until
 * load has run, and again after reset.
 */
#include "TaskBackendFixture.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/domain/PersonalTabBadgeInputChannel.h"
#include "services/tasks/PipelineDirectory.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/tasks/TaskPipelineRepositoryError.h"

#include <functional>

using namespace zelvor::testing;
using zelvor::backend::BackendError;
using Kind = TaskPipelineRepositoryError::Kind;

namespace {

// Returns the kind of the pipeline error thrown; other exceptions propagate. An action that does
// not throw becomes a runtime_error, so the test fails rather than comparing some kind.
Kind pipelineErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const TaskPipelineRepositoryError &error) {
        return error.kind();
    }
    throw std::runtime_error("no pipeline error was thrown");
}

// Reads the rank for one task and user pair with the given client, bypassing any store. Returns
// nullopt when the response holds no row, and otherwise parses the first element.
std::optional<TaskPipelineRank> rankOnBackend(zelvor::backend::BackendClient &service, const QUuid &taskId,
                                              const QUuid &userId)
{
    auto query = service.from(QStringLiteral("task_pipeline_ranks"));
    query.select().eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), userId);
    const auto response = run(service.rest().execute(query));
    if (response.body.size() == 0)
        return std::nullopt;
    return TaskPipelineRank::fromJson(*response.body.arrayElements().begin());
}

// Answers the store's directory questions from fields the test sets. Tests swap profile mid-run to
// change the signed-in role or status.
struct FixedDirectory : PipelineDirectory {
    std::optional<Profile> profile;
    QList<Profile> targets;
    std::optional<Profile> currentUserProfile() const override { return profile; }
    QList<Profile> pipelineTargets(const Project &) const override { return targets; }
};

struct RecordedActivity {
    QUuid userId;
    QString action;
    QUuid targetId;
    QString targetName;
};

// Keeps each log call in order; the target type is not recorded.
struct RecordingActivityLog : ActivityLogWriter {
    void log(const QUuid &userId, const QString &action, ActivityEvent::TargetType, const QUuid &targetId,
             const QString &targetName) override
    {
        entries.append({userId, action, targetId, targetName});
    }
    QList<RecordedActivity> entries;
};

Profile profileOf(const QUuid &id, Profile::Role role, Profile::Status status)
{
    Profile profile;
    profile.id = id;
    profile.role = role;
    profile.status = status;
    profile.organizationName = QStringLiteral("Harborview Studio");
    return profile;
}

class PipelineTest : public TaskBackendTest { };

} // namespace

TEST_F(PipelineTest, ARankRoundTripsItsPositionExactlyAndMovesAndLeavesOnlyForAManager)
{
    const TaskItem task = insertTask();
    TaskPipelineRankRepository repo(maya());
    // The literal has more digits than a double holds, so both sides are the same rounded double.
    // Exact equality shows the value lost nothing on the way to the backend and back.
    const double position = 1024.123456789012345;
    const TaskPipelineRank stored = run(repo.upsertRank(task.id, DemoBackend::theo, position, DemoBackend::maya));
    EXPECT_EQ(stored.position, position);
    EXPECT_EQ(stored.setBy, DemoBackend::maya);
    EXPECT_TRUE(stored.setAt);
    EXPECT_EQ(rankOnBackend(service(), task.id, DemoBackend::theo)->position, position);

    const auto ranks = run(repo.fetchRanks());
    const auto found =
        std::find_if(ranks.begin(), ranks.end(), [&](const TaskPipelineRank &r) { return r.taskId == task.id; });
    ASSERT_NE(found, ranks.end());
    EXPECT_EQ(found->position, position);
    // fetchRanks returns ranks in ascending position.
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end(), [](const TaskPipelineRank &a, const TaskPipelineRank &b) {
        return a.position < b.position;
    }));

    // A second upsert of the pair merges into the one row.
    EXPECT_EQ(run(repo.upsertRank(task.id, DemoBackend::theo, 3.5, std::nullopt)).position, 3.5);

    // For the member theo, an update or delete reaches no row and gives writeMatchedNothing. An
    // upsert is refused outright with BackendError.
    TaskPipelineRankRepository member(theo());
    EXPECT_EQ(pipelineErrorOf([&] { run(member.updateRankPosition(task.id, DemoBackend::theo, 9)); }),
              Kind::writeMatchedNothing);
    EXPECT_EQ(pipelineErrorOf([&] { run(member.deleteRank(task.id, DemoBackend::theo)); }), Kind::writeMatchedNothing);
    EXPECT_THROW(run(member.upsertRank(task.id, DemoBackend::theo, 1, DemoBackend::theo)), BackendError);

    run(repo.updateRankPosition(task.id, DemoBackend::theo, 2048.25));
    EXPECT_EQ(rankOnBackend(service(), task.id, DemoBackend::theo)->position, 2048.25);
    run(repo.deleteRank(task.id, DemoBackend::theo));
    EXPECT_FALSE(rankOnBackend(service(), task.id, DemoBackend::theo));
    // Once the row is gone, deleting or updating it again gives the same writeMatchedNothing kind
    // as a refusal.
    EXPECT_EQ(pipelineErrorOf([&] { run(repo.deleteRank(task.id, DemoBackend::theo)); }), Kind::writeMatchedNothing);
    EXPECT_EQ(pipelineErrorOf([&] { run(repo.updateRankPosition(task.id, DemoBackend::theo, 1)); }),
              Kind::writeMatchedNothing);
}

TEST_F(PipelineTest, WorkingMarksAreTheSignedInUsersOwnAndConfirmed)
{
    const TaskItem task = insertTask();
    TaskPipelineRankRepository repo(theo());
    const Timestamp until = SystemClock().now().addSeconds(3600).addMicros(456);
    // The mark belongs to the client's own user, theo, even though no user id is passed.
    const TaskPipelineWorking mark = run(repo.upsertWorking(task.id, until));
    EXPECT_EQ(mark.taskId, task.id);
    EXPECT_EQ(mark.userId, DemoBackend::theo);
    // The stored time may differ from the requested one by less than 1000 microseconds.
    EXPECT_LT(std::abs(mark.workingUntil.microsTo(until)), 1000);

    const auto marks = run(repo.fetchWorking());
    EXPECT_TRUE(
        std::any_of(marks.begin(), marks.end(), [&](const TaskPipelineWorking &w) { return w.taskId == task.id; }));

    // Maya cannot clear Theo's mark: hers is the only one she can delete.
    EXPECT_EQ(pipelineErrorOf([&] { run(TaskPipelineRankRepository(maya()).deleteWorking(task.id)); }),
              Kind::writeMatchedNothing);
    run(repo.deleteWorking(task.id));
    EXPECT_EQ(pipelineErrorOf([&] { run(repo.deleteWorking(task.id)); }), Kind::writeMatchedNothing);

    // Signed out, both writes give unauthenticated rather than writeMatchedNothing.
    auto signedOut = DemoBackend::client();
    TaskPipelineRankRepository anonymous(*signedOut);
    EXPECT_EQ(pipelineErrorOf([&] { run(anonymous.upsertWorking(task.id, until)); }), Kind::unauthenticated);
    EXPECT_EQ(pipelineErrorOf([&] { run(anonymous.deleteWorking(task.id)); }), Kind::unauthenticated);
}

TEST_F(PipelineTest, ATaskCreatedInALaneComesBackWithItsRank)
{
    TaskPipelineRankRepository repo(maya());
    const Timestamp due = SystemClock().now().addSeconds(86400);
    const PipelineLaneCreation created =
        run(repo.createTaskInPipelineLane(project().id, QStringLiteral("  Prepare the launch \n"), DemoBackend::theo,
                                          due, QStringLiteral("notes"), TaskRecurrenceFrequency::weekly));
    // Surrounding spaces and the trailing newline are trimmed from the title. The chosen person
    // becomes the only assignee and owns the returned rank.
    EXPECT_EQ(created.task.title, QStringLiteral("Prepare the launch"));
    EXPECT_EQ(created.task.assigneeIds, QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(created.rank.taskId, created.task.id);
    EXPECT_EQ(created.rank.userId, DemoBackend::theo);
    EXPECT_EQ(created.task.recurrenceFrequency, TaskRecurrenceFrequency::weekly);
    EXPECT_EQ(rankOnBackend(service(), created.task.id, DemoBackend::theo), created.rank);

    // A member cannot create a task in a lane; this fails with BackendError.
    EXPECT_THROW(run(TaskPipelineRankRepository(theo()).createTaskInPipelineLane(
                     project().id, QStringLiteral("Not mine to add"), DemoBackend::theo, std::nullopt, std::nullopt,
                     std::nullopt)),
                 BackendError);
}

TEST_F(PipelineTest, TheStoreAddsAndRemovesForAManagerAnnouncesAndLogsOnlyRealChanges)
{
    FixedDirectory directory;
    directory.profile = profileOf(DemoBackend::maya, Profile::Role::pm, Profile::Status::active);
    RecordingActivityLog activity;
    QList<QSet<QUuid>> badges;
    PersonalTabBadgeInputChannel badgeInputs;
    QObject::connect(&badgeInputs, &PersonalTabBadgeInputChannel::changed,
                     [&](const PersonalTabBadgeInputChange &change) { badges.append(change.userIds()); });
    PipelineRankStore store(
        maya(), [] { return std::optional<QUuid>(DemoBackend::maya); }, directory, activity);
    store.setBadgeInputs(&badgeInputs);

    const TaskItem task = insertTask();
    // Before load, addToPipeline returns false.
    EXPECT_FALSE(run(store.addToPipeline(task, DemoBackend::theo))) << "nothing is added before a load";
    run(store.load());
    ASSERT_TRUE(store.isReady());
    ASSERT_TRUE(store.hasLoaded());

    // Computed from the loaded ranks before the add, this is where the new rank must land.
    const double expected = PipelineRankStore::appendPosition(store.ranks(), DemoBackend::theo);
    EXPECT_TRUE(run(store.addToPipeline(task, DemoBackend::theo)));
    const auto held = rankOnBackend(service(), task.id, DemoBackend::theo);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->position, expected);
    EXPECT_EQ(store.ranks().last(), *held);
    // The first add announces theo once and logs exactly one "added to pipeline" entry for the
    // task.
    EXPECT_EQ(badges, (QList<QSet<QUuid>>{{DemoBackend::theo}}));
    ASSERT_EQ(activity.entries.size(), 1);
    EXPECT_EQ(activity.entries[0].action, QStringLiteral("added to pipeline"));
    EXPECT_EQ(activity.entries[0].targetId, task.id);

    // Adding again moves it to the end of the lane and is not a new entry in the log.
    EXPECT_TRUE(run(store.addToPipeline(task, DemoBackend::theo)));
    // The second add moves the rank to expected + 1024, past its own previous position. The store
    // still holds a single rank for the task, and the badge is announced a second time.
    EXPECT_EQ(rankOnBackend(service(), task.id, DemoBackend::theo)->position, expected + 1024);
    EXPECT_EQ(std::count_if(store.ranks().begin(), store.ranks().end(),
                            [&](const TaskPipelineRank &r) { return r.taskId == task.id; }),
              1);
    EXPECT_EQ(activity.entries.size(), 1);

    run(store.removeFromPipeline(task, DemoBackend::theo));
    EXPECT_FALSE(rankOnBackend(service(), task.id, DemoBackend::theo));
    ASSERT_EQ(activity.entries.size(), 2);
    EXPECT_EQ(activity.entries[1].action, QStringLiteral("removed from pipeline"));
    // Three announcements so far: two adds and one remove.
    EXPECT_EQ(badges.size(), 3);

    // A delete that matches nothing changes nothing and announces nothing.
    const auto before = store.ranks();
    run(store.removeFromPipeline(task, DemoBackend::theo));
    EXPECT_EQ(store.ranks(), before);
    EXPECT_EQ(badges.size(), 3);
    EXPECT_EQ(activity.entries.size(), 2);
}

// A backend refusal returns false and leaves ranks() and the log as they were, so nothing added
// locally survives.
TEST_F(PipelineTest, TheStoreUndoesARefusedAddAndRefusesMembersWithoutSending)
{
    FixedDirectory directory;
    directory.profile = profileOf(DemoBackend::maya, Profile::Role::pm, Profile::Status::active);
    RecordingActivityLog activity;
    PipelineRankStore store(
        maya(), [] { return std::optional<QUuid>(DemoBackend::maya); }, directory, activity);
    run(store.load());

    // Maya does not manage the other organisation's project, so the backend refuses the rank.
    const TaskItem foreign = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    const auto before = store.ranks();
    EXPECT_FALSE(run(store.addToPipeline(foreign, DemoBackend::theo)));
    EXPECT_EQ(store.ranks(), before);
    EXPECT_TRUE(activity.entries.isEmpty());

    const TaskItem task = insertTask();
    // A pm whose status is pending, and an active member, are refused by the store itself. The
    // backend holding no row shows nothing was written.
    directory.profile = profileOf(DemoBackend::maya, Profile::Role::pm, Profile::Status::pending);
    EXPECT_FALSE(run(store.addToPipeline(task, DemoBackend::theo)));
    directory.profile = profileOf(DemoBackend::theo, Profile::Role::member, Profile::Status::active);
    EXPECT_FALSE(run(store.addToPipeline(task, DemoBackend::theo)));
    EXPECT_FALSE(rankOnBackend(service(), task.id, DemoBackend::theo));
}

TEST_F(PipelineTest, ResetForgetsTheRanksOfThePreviousAccount)
{
    FixedDirectory directory;
    directory.profile = profileOf(DemoBackend::maya, Profile::Role::pm, Profile::Status::active);
    RecordingActivityLog activity;
    PipelineRankStore store(
        maya(), [] { return std::optional<QUuid>(DemoBackend::maya); }, directory, activity);
    run(store.load());
    const TaskItem task = insertTask();
    ASSERT_TRUE(run(store.addToPipeline(task, DemoBackend::theo)));
    ASSERT_FALSE(store.ranks().isEmpty());

    // reset clears the ranks and both readiness flags, so addToPipeline refuses until another
    // load.
    store.reset();
    EXPECT_TRUE(store.ranks().isEmpty());
    EXPECT_FALSE(store.isReady());
    EXPECT_FALSE(store.hasLoaded());
    EXPECT_FALSE(run(store.addToPipeline(task, DemoBackend::theo)));
}

TEST_F(PipelineTest, PipelineTargetsMustBeAssigneesTheManagerMayPlace)
{
    FixedDirectory directory;
    directory.profile = profileOf(DemoBackend::maya, Profile::Role::pm, Profile::Status::active);
    directory.targets = {profileOf(DemoBackend::theo, Profile::Role::member, Profile::Status::active),
                         profileOf(DemoBackend::priya, Profile::Role::member, Profile::Status::active)};
    RecordingActivityLog activity;
    PipelineRankStore store(
        maya(), [] { return std::optional<QUuid>(DemoBackend::maya); }, directory, activity);

    // The second argument lists the task's assignees and the third the requested targets.
    const QUuid a = DemoBackend::theo;
    const QUuid b = DemoBackend::priya;
    // An empty request returns an empty list and does not load the store.
    EXPECT_EQ(run(store.validatedPipelineTargets(project(), {}, {})), QList<QUuid>{});
    EXPECT_FALSE(store.hasLoaded()) << "an empty request needs no load";
    // The duplicate a collapses, and the result keeps first-seen order.
    EXPECT_EQ(run(store.validatedPipelineTargets(project(), {a, b}, {a, b, a})), (QList<QUuid>{a, b}));
    EXPECT_TRUE(store.hasLoaded());
    // b is requested but is not an assignee, so nullopt.
    EXPECT_EQ(run(store.validatedPipelineTargets(project(), {a}, {a, b})), std::nullopt);
    // jonas is an assignee but not among the directory's targets, so nullopt.
    EXPECT_EQ(run(store.validatedPipelineTargets(project(), {a, DemoBackend::jonas}, {DemoBackend::jonas})),
              std::nullopt);
}
