// The activity log writer and reader against the local backend.
#include "WorkspaceBackendFixture.h"
#include "support/LogCapture.h"

#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/ProjectActivityLog.h"
#include "services/workspace/ActivityLogService.h"
#include "services/workspace/ActivityRepository.h"
#include "services/workspace/ProjectRepository.h"

using namespace zelvor::testing;

namespace {

class ActivityTest : public WorkspaceBackendTest {
protected:
    // Reads through the service client, so it counts rows whatever the owner may read; it returns
    // every row with that target id, of any target type.
    static QList<Json> activityRowsAbout(const QUuid &targetId)
    {
        auto query = service().from(QStringLiteral("activity_log"));
        query.select().eq(QStringLiteral("target_id"), targetId);
        const Json body = run(service().rest().execute(query)).body.toJson();
        return QList<Json>(body.begin(), body.end());
    }

    // Inserts a row directly with a chosen created_at, bypassing ActivityLogService, so the tests
    // can set the read order.
    static Json logRow(const QUuid &userId, const char *action, const char *type, const QUuid &target,
                       Timestamp createdAt)
    {
        return insertRow(QStringLiteral("activity_log"),
                         {{"user_id", UuidText::lowerUtf8(userId)},
                          {"action", action},
                          {"target_type", type},
                          {"target_id", UuidText::lowerUtf8(target)},
                          {"target_name", "Target"},
                          {"created_at", TimestampText::formatBackend(createdAt)}});
    }
};

} // namespace

TEST_F(ActivityTest, EveryCallWritesItsOwnRowAsSent)
{
    ActivityLogService writer(owner());
    const QUuid target = QUuid::createUuid();
    // Two identical calls, and both must land, so the writer does not merge repeats.
    writer.log(ownerId(), QStringLiteral("pinged task"), ActivityEvent::TargetType::task, target, QString());
    writer.log(ownerId(), QStringLiteral("pinged task"), ActivityEvent::TargetType::task, target, QString());
    // log() returns before its write completes, so the row count is polled.
    ASSERT_TRUE(eventually([&] { return activityRowsAbout(target).size() == 2; }));
    for (const Json &row : activityRowsAbout(target)) {
        EXPECT_EQ(row["user_id"], UuidText::lowerUtf8(ownerId()));
        EXPECT_EQ(row["action"], "pinged task");
        EXPECT_EQ(row["target_type"], "task");
        // An empty target name is stored as an empty string.
        EXPECT_EQ(row["target_name"], "");
    }

    const QUuid person = QUuid::createUuid();
    writer.log(ownerId(), QStringLiteral("added team member"), ActivityEvent::TargetType::user, person,
               QStringLiteral("Milo"));
    ASSERT_TRUE(eventually([&] { return activityRowsAbout(person).size() == 1; }));
    // The user target type is written as "user".
    EXPECT_EQ(activityRowsAbout(person).front()["target_type"], "user");
}

TEST_F(ActivityTest, AWriteOutlivesTheServiceThatStartedIt)
{
    const QUuid target = QUuid::createUuid();
    {
        // The service is destroyed before its write completes, and the row still arrives.
        ActivityLogService writer(owner());
        writer.log(ownerId(), QStringLiteral("deleted task"), ActivityEvent::TargetType::task, target,
                   QStringLiteral("Gone"));
    }
    ASSERT_TRUE(eventually([&] { return activityRowsAbout(target).size() == 1; }));
    EXPECT_EQ(activityRowsAbout(target).front()["target_name"], "Gone");
}

TEST_F(ActivityTest, ARefusedOrFailedWriteLeavesOneErrorLineAndNothingElse)
{
    LogCapture capture(QStringLiteral("ActivityLog"));
    {
        // Writing as somebody else is refused by the backend.
        ActivityLogService writer(owner());
        const QUuid target = QUuid::createUuid();
        // The owner's client writes with the member's id, which the backend refuses: one critical
        // line and no row.
        writer.log(memberId(), QStringLiteral("renamed task"), ActivityEvent::TargetType::task, target,
                   QStringLiteral("x"));
        ASSERT_TRUE(eventually([&] { return capture.lines(QtCriticalMsg).size() == 1; }));
        EXPECT_TRUE(activityRowsAbout(target).isEmpty());
    }

    auto offline = unreachableClient();
    ActivityLogService writer(*offline);
    writer.log(ownerId(), QStringLiteral("completed task"), ActivityEvent::TargetType::task, QUuid::createUuid(),
               QStringLiteral("Ship it"));
    // log() returned before anything was sent, so nothing has failed yet.
    EXPECT_EQ(capture.lines(QtCriticalMsg).size(), 1);
    // The failure is logged later, as one line that starts with the action followed by " failed:
    // ".
    ASSERT_TRUE(eventually([&] { return capture.lines(QtCriticalMsg).size() == 2; }));
    EXPECT_TRUE(capture.lines(QtCriticalMsg).last().startsWith(QStringLiteral("completed task failed: ")))
        << capture.lines(QtCriticalMsg).last().toStdString();
}

TEST_F(ActivityTest, ProjectActivityIsWrittenForTeamProjectsAndSkippedForPersonalOnes)
{
    ActivityLogService writer(owner());
    ProjectRepository projects(owner());
    const Project team = run(projects.createProject(unique(QStringLiteral("Logged")), std::nullopt, std::nullopt,
                                                    ownerId(), {}, organization()));
    const Project personal = run(projects.createPersonalProject(unique(QStringLiteral("Private")), QStringLiteral("📚"),
                                                                QStringLiteral("bg-rose-500"), ownerId()));
    // The personal project is logged first; its absence is checked only after the team row has
    // appeared.
    logProjectActivity(writer, ProjectActivityAction::create(), personal, ownerId());
    logProjectActivity(writer, ProjectActivityAction::create(), team, ownerId());
    ASSERT_TRUE(eventually([&] { return activityRowsAbout(team.id).size() == 1; }));
    // ProjectActivityAction::create() is stored as the action text "created project".
    EXPECT_EQ(activityRowsAbout(team.id).front()["action"], "created project");
    EXPECT_TRUE(activityRowsAbout(personal.id).isEmpty());
}

TEST_F(ActivityTest, ReadsTheNewestRowsAndOnlyTaskRowsOfATask)
{
    const QUuid task = QUuid::createUuid();
    // 86'400 seconds is one day ahead of now, so these rows are newer than rows stamped at the
    // present time and lead fetchRecent.
    const Timestamp future = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() + 86'400);
    logRow(ownerId(), "created task", "task", task, future);
    // micros() / 1'000'000 turns back into seconds; each row is 60 seconds later than the one
    // before.
    logRow(ownerId(), "renamed task", "task", task, Timestamp::fromSeconds(future.micros() / 1'000'000 + 60));
    logRow(ownerId(), "completed task", "task", task, Timestamp::fromSeconds(future.micros() / 1'000'000 + 120));
    // A project row with the same id is not about the task.
    logRow(ownerId(), "created project", "project", task, Timestamp::fromSeconds(future.micros() / 1'000'000 + 180));

    ActivityRepository repo(owner());
    // Newest first, and only rows whose target_type is task, so the project row with the same id
    // is left out.
    const QList<ActivityEvent> forTask = run(repo.fetchForTask(task, 200));
    QStringList actions;
    for (const ActivityEvent &event : forTask)
        actions.append(event.action);
    EXPECT_EQ(actions,
              (QStringList{QStringLiteral("completed task"), QStringLiteral("renamed task"),
                           QStringLiteral("created task")}));
    // The limit caps the number of events.
    EXPECT_EQ(run(repo.fetchForTask(task, 2)).size(), 2);
    EXPECT_TRUE(run(repo.fetchForTask(QUuid::createUuid(), 200)).isEmpty());

    const QList<ActivityEvent> recent = run(repo.fetchRecent(2));
    ASSERT_EQ(recent.size(), 2);
    // The project row, 180 s after future, is the newest; then comes the completed task at +120 s.
    EXPECT_EQ(recent[0].action, QStringLiteral("created project"));
    EXPECT_EQ(recent[0].targetType, ActivityEvent::TargetType::project);
    EXPECT_EQ(recent[1].action, QStringLiteral("completed task"));
}
