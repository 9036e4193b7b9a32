/*
 * Runs a pipeline removal against the demo backend. One signed-in member creates a task assigned
 * to DemoBackend::theo, and the service client inserts his rank row directly. A PipelineRankStore
 * working in his session is then asked to remove that row; its directory still reports him as an
 * active manager, but the backend refuses. The test checks that the row stays on the backend, the
 * store restored it, the page was handed the restored ranks and the error message. It finally
 * deletes the task.
 */
#include "ui/taskpages/MacTaskPageActions.h"

#include "platform/foundation/UuidText.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/tasks/PipelineDirectory.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

using namespace zelvor::testing;

namespace {

// A directory that still holds Theo as a manager, as one loaded before his role was taken away.
struct StaleManagerDirectory : PipelineDirectory {
    std::optional<Profile> currentUserProfile() const override
    {
        Profile theo;
        theo.id = DemoBackend::theo;
        theo.role = Profile::Role::pm;
        theo.status = Profile::Status::active;
        theo.organizationName = QStringLiteral("Harborview Studio");
        return theo;
    }
    // No project offers any pipeline targets.
    QList<Profile> pipelineTargets(const Project &) const override { return {}; }
};

struct NoActivityLog : ActivityLogWriter {
    // Discards every activity entry.
    void log(const QUuid &, const QString &, ActivityEvent::TargetType, const QUuid &, const QString &) override { }
};

// Selects task_pipeline_ranks rows matching both ids through the given client and reports whether
// the response body holds any.
bool rankOnBackend(zelvor::backend::BackendClient &service, const QUuid &taskId, const QUuid &userId)
{
    auto query = service.from(QStringLiteral("task_pipeline_ranks"));
    query.select().eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), userId);
    return run(service.rest().execute(query)).body.size() > 0;
}

// True when some rank in the list pairs exactly these two ids.
bool hasRank(const QList<TaskPipelineRank> &ranks, const QUuid &taskId, const QUuid &userId)
{
    return std::any_of(ranks.cbegin(), ranks.cend(),
                       [&](const TaskPipelineRank &rank) { return rank.taskId == taskId && rank.userId == userId; });
}

} // namespace

// The backend refuses a member's removal from a pipeline: the rank store puts the row back, and
// the page hears the failure instead of a menu choice that silently does nothing.
TEST(MacTaskPagePipelineBackendTest, ARefusedRemovalIsReportedAndKeepsTheRow)
{
    ensureQtApp();
    auto maya = DemoBackend::signedIn(QStringLiteral("maya"));
    auto theo = DemoBackend::signedIn(QStringLiteral("theo"));
    auto service = DemoBackend::service();
    ProjectRepository projects(*maya);
    TaskRepository tasks(*maya);
    const Project website = run(projects.fetchProject(DemoBackend::websiteRelaunch));
    const TaskItem task = run(tasks.createTask(QStringLiteral("Pipeline refusal"), website, {DemoBackend::theo}, 0,
                                               std::nullopt, std::nullopt, std::nullopt));
    // The rank row goes in through the service client, not the store, so it exists on the backend
    // before the store acts. Ids are sent as lower-case text, with position 1024.
    Json rank = Json::object();
    rank["task_id"] = UuidText::lowerUtf8(task.id);
    rank["user_id"] = UuidText::lowerUtf8(DemoBackend::theo);
    rank["position"] = 1024.0;
    auto insert = service->from(QStringLiteral("task_pipeline_ranks"));
    insert.insert(std::move(rank));
    run(service->rest().execute(insert));

    StaleManagerDirectory directory;
    NoActivityLog activity;
    // The store uses DemoBackend::theo's session and reports his id as the current user.
    PipelineRankStore store(
        *theo, [] { return std::optional<QUuid>(DemoBackend::theo); }, directory, activity);
    Profile person;
    person.id = DemoBackend::theo;
    QStringList errors;
    QList<QList<TaskPipelineRank>> synced;
    // The true flag says the person is already in the pipeline, which makes this a removal.
    run(MacTaskPageActions::runPipelineAction(
        task, person, true, [&](const QString &message) { errors.append(message); }, store,
        [&](const QList<TaskPipelineRank> &ranks) { synced.append(ranks); }));

    EXPECT_EQ(errors, QStringList{MacTaskPageActions::pipelineRemoveFailedMessage});
    EXPECT_TRUE(rankOnBackend(*service, task.id, DemoBackend::theo));
    EXPECT_TRUE(hasRank(store.ranks(), task.id, DemoBackend::theo)) << "the store put the row back";
    ASSERT_EQ(synced.size(), 1);
    EXPECT_TRUE(hasRank(synced.first(), task.id, DemoBackend::theo)) << "the page keeps showing it";

    // Deletes the task through the service client so the demo data does not keep it.
    run(TaskRepository(*service).deleteTasks({task.id}));
}
