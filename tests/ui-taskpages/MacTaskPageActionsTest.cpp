/*
 * Tests the static helpers of MacTaskPageActions: move destinations, pipeline membership and menu
 * targets, menu labels, and the moveTaskToProject coroutine. MoveRun runs a move to completion as
 * user 7. It records the status texts, the error texts, each task applied locally with its earlier
 * project id, and the logged activity. ScriptedMoveWriter counts writer calls and can throw a
 * chosen exception.
 */
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTaskMoveWriter.h"

#include "TaskPagesFixtures.h"
#include "platform/async/CancelledError.h"
#include "services/domain/ActivityLogWriter.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace taskpages_fixtures;
using Actions = MacTaskPageActions;

namespace {

// A rank row linking task taskN to user userN, other fields left at their defaults.
TaskPipelineRank rank(int taskN, int userN)
{
    TaskPipelineRank value;
    value.taskId = id(taskN);
    value.userId = id(userN);
    return value;
}

// A task in project projectN whose assignee ids follow people in order, duplicates included.
TaskItem assigned(int n, int projectN, QList<int> people)
{
    TaskItem value = task(n, projectN);
    QList<QUuid> ids;
    for (int p : people)
        ids.append(id(p));
    value.assigneeIds = ids;
    return value;
}

} // namespace

TEST(MacTaskPageActionsTest, MoveDestinations)
{
    Project web = project(10, "Web");
    Project app = project(11, "App");
    Project archived = project(12, "Old");
    archived.isArchived = true;
    Project personal = project(13, "Mine");
    personal.isPersonal = true;
    Project bucket = project(14, "__personal__abc");
    const QList<Project> all = {web, app, archived, personal, bucket};

    // From a team project the list holds the unarchived, non-personal projects, the task's own
    // included, in the given order. A task in the personal project, in the __personal__ named one,
    // or in a project not in the list gets none. A task in the archived project still gets web and
    // app.
    EXPECT_EQ(Actions::taskMoveDestinations(all, task(1, 10)), (QList<Project>{web, app}));
    EXPECT_TRUE(Actions::taskMoveDestinations(all, task(1, 13)).isEmpty());
    EXPECT_TRUE(Actions::taskMoveDestinations(all, task(1, 14)).isEmpty());
    EXPECT_TRUE(Actions::taskMoveDestinations(all, task(1, 99)).isEmpty()) << "a project not loaded";
    EXPECT_EQ(Actions::taskMoveDestinations(all, task(1, 12)), (QList<Project>{web, app}));
}

TEST(MacTaskPageActionsTest, PipelineMembershipAndTargets)
{
    // Ranks are grouped by task: task 1 maps to users 7 and 8, and task 2 to user 9.
    const auto membership = Actions::pipelineUsersByTask({rank(1, 7), rank(1, 8), rank(2, 9)});
    EXPECT_EQ(membership.value(id(1)), (QSet<QUuid>{id(7), id(8)}));

    // A task counts when some assignee has a rank for that very task. Task 1 with assignee 8 does;
    // task 2 with assignee 8 does not, since 8 ranks only task 1; task 3 has no ranks at all.
    EXPECT_TRUE(Actions::taskIsInAssigneePipeline(assigned(1, 10, {8}), membership));
    EXPECT_FALSE(Actions::taskIsInAssigneePipeline(assigned(2, 10, {8}), membership)) << "in someone else's only";
    EXPECT_FALSE(Actions::taskIsInAssigneePipeline(task(1, 10), membership)) << "no assignees";
    EXPECT_FALSE(Actions::taskIsInAssigneePipeline(assigned(3, 10, {7}), membership));

    const QList<Profile> people = {person(7, "Ada"), person(8, "Bo"), person(9, "Cy")};
    // Targets follow assignee order, skip repeats and skip ids without a loaded profile, so 8, 5,
    // 7, 8 gives 8 then 7. With no profiles loaded there are none.
    const QList<Profile> targets = Actions::pipelineActionTargets(assigned(1, 10, {8, 5, 7, 8}), people);
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0].id, id(8));
    EXPECT_EQ(targets[1].id, id(7));
    EXPECT_TRUE(Actions::pipelineActionTargets(assigned(1, 10, {8}), {}).isEmpty());
}

TEST(MacTaskPageActionsTest, PipelineLabels)
{
    const struct {
        Profile person;
        bool inPipeline;
        std::optional<QUuid> me;
        const char *label;
    } cases[] = {
        {person(7, "Ada"), false, id(7), "Add To My Pipeline"},
        {person(7, "Ada"), true, id(7), "Remove From My Pipeline"},
        {person(8, "Bo"), false, id(7), "Add To Bo's Pipeline"},
        {person(8, "Bo"), true, std::nullopt, "Remove From Bo's Pipeline"},
        {person(9, QString()), false, id(7), "Add To Unnamed's Pipeline"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Actions::pipelineActionLabel(c.person, c.inPipeline, c.me), QString::fromUtf8(c.label));
}

namespace {

// moveTask counts every call, then rethrows the stored exception if one is set.
class ScriptedMoveWriter final : public MacTaskMoveWriter {
public:
    std::exception_ptr failure;
    int calls = 0;

    QCoro::Task<> moveTask(TaskItem, Project) override
    {
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
};

// Keeps only the action text of each logged entry.
class RecordingActivityLog final : public ActivityLogWriter {
public:
    QStringList actions;
    void log(const QUuid &, const QString &action, ActivityEvent::TargetType, const QUuid &, const QString &) override
    {
        actions.append(action);
    }
};

struct MoveRun {
    ScriptedMoveWriter writer;
    RecordingActivityLog activity;
    QStringList statuses;
    QStringList errors;
    QList<std::pair<TaskItem, QUuid>> applied;

    void run(const TaskItem &task, const Project &destination)
    {
        ensureQtApp();
        zelvor::testing::run(Actions::moveTaskToProject(
            task, destination, id(7), [this](const QString &text) { statuses.append(text); },
            [this](const QString &text) { errors.append(text); },
            {writer,
             [this](const TaskItem &moved, const QUuid &earlier) {
                 applied.append({moved, earlier});
             },
             activity}));
    }
};

} // namespace

TEST(MacTaskPageMoveTest, AMovedTaskKeepsAssigneesInTeamProjectsOnly)
{
    Project personal = project(13, "Mine");
    personal.isPersonal = true;
    const struct {
        Project destination;
        QList<QUuid> assignees;
    } cases[] = {{project(11, "App"), {id(8)}}, {personal, {}}};
    for (const auto &c : cases) {
        MoveRun move;
        move.run(assigned(1, 10, {8}), c.destination);
        ASSERT_EQ(move.applied.size(), 1);
        EXPECT_EQ(move.applied[0].first.projectId, c.destination.id);
        EXPECT_EQ(move.applied[0].first.assigneeIds, c.assignees);
        EXPECT_EQ(move.applied[0].second, id(10));
        EXPECT_EQ(move.statuses, QStringList{"Moved to " + c.destination.name});
        EXPECT_EQ(move.activity.actions, QStringList{"moved task"});
    }
}

TEST(MacTaskPageMoveTest, IntoItsOwnProjectWritesNothing)
{
    MoveRun move;
    // Moving into the task's current project never calls the writer and applies nothing, yet still
    // reports the status.
    move.run(task(1, 10), project(10, "Web"));
    EXPECT_EQ(move.writer.calls, 0);
    EXPECT_TRUE(move.applied.isEmpty());
    EXPECT_EQ(move.statuses, QStringList{"Moved to Web"});
}

TEST(MacTaskPageMoveTest, AFailureIsReportedAndACancellationIsNot)
{
    MoveRun failed;
    // A writer failure gives moveFailedMessage, with no status and nothing applied. A
    // CancelledError is swallowed without any message.
    failed.writer.failure = std::make_exception_ptr(std::runtime_error("refused"));
    failed.run(assigned(1, 10, {8}), project(11, "App"));
    EXPECT_EQ(failed.errors, QStringList{Actions::moveFailedMessage});
    EXPECT_TRUE(failed.applied.isEmpty());
    EXPECT_TRUE(failed.statuses.isEmpty());

    MoveRun cancelled;
    cancelled.writer.failure = std::make_exception_ptr(zelvor::async::CancelledError());
    cancelled.run(task(1, 10), project(11, "App"));
    EXPECT_TRUE(cancelled.errors.isEmpty());
    EXPECT_TRUE(cancelled.statuses.isEmpty());
    EXPECT_TRUE(cancelled.applied.isEmpty());
}
