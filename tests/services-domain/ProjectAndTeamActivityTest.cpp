/*
 * Covers three pieces. ProjectMutationContext records a user, a generation and an epoch, and is
 * current only when all three match. logProjectActivity writes one project row to an activity log
 * for team projects and none for personal ones. logTeamMemberActivity names the member, trimmed,
 * or "Someone". RecordingActivityLog keeps rows of actor, action, target type, target id and name,
 * so whole sequences can be compared.
 */
#include "services/domain/ProjectActivityLog.h"
#include "services/domain/ProjectMutationContext.h"
#include "services/domain/TeamMemberActivity.h"

#include "DomainRows.h"
#include "RecordingActivityLog.h"

#include <gtest/gtest.h>

namespace project_and_team_activity_test {

// A single random actor shared by every test, created during static initialisation.
const QUuid actor = QUuid::createUuid();
const QString ellipsis(QChar(0x2026));

TEST(ProjectMutationContext, CurrentOnlyForTheSameUserGenerationAndEpoch)
{
    const QUuid user = QUuid::createUuid();
    const ProjectMutationContext context{user, 3, 7};
    EXPECT_TRUE(context.isCurrent(user, 3, 7));
    // An absent user, another user, another generation or another epoch each makes the context
    // stale.
    EXPECT_FALSE(context.isCurrent(std::nullopt, 3, 7));
    EXPECT_FALSE(context.isCurrent(QUuid::createUuid(), 3, 7));
    EXPECT_FALSE(context.isCurrent(user, 4, 7));
    EXPECT_FALSE(context.isCurrent(user, 3, 8));

    EXPECT_EQ(ProjectMutationContext::capture(user, 3, 7), context);
    // capture without a user gives no context at all.
    EXPECT_EQ(ProjectMutationContext::capture(std::nullopt, 3, 7), std::nullopt);

    EXPECT_TRUE(isSameUser(user, user));
    EXPECT_FALSE(isSameUser(std::nullopt, user));
}

TEST(LogProjectActivity, WritesOneProjectRowForTeamProjects)
{
    RecordingActivityLog log;
    const Project project = projectRow("Launch");
    logProjectActivity(log, ProjectActivityAction::create(), project, actor);
    logProjectActivity(log, ProjectActivityAction::archive(), project, actor);
    EXPECT_EQ(log.rows,
              (QList<RecordingActivityLog::Row>{
                  {actor, "created project", ActivityEvent::TargetType::project, project.id, "Launch"},
                  {actor, "archived project", ActivityEvent::TargetType::project, project.id, "Launch"}}));
}

TEST(LogProjectActivity, RenameShortensTheActionButNamesTheWholeNewName)
{
    RecordingActivityLog log;
    const Project project = projectRow("Launch");
    const QString longName(100, u'n');
    logProjectActivity(log, ProjectActivityAction::rename(longName), project, actor);
    logProjectActivity(log, ProjectActivityAction::rename(QStringLiteral("   ")), project, actor);
    ASSERT_EQ(log.rows.size(), 2);
    // Only the new name in the action is compacted: 100 n's become 71 plus an ellipsis after the
    // prefix, while targetName keeps all 100.
    EXPECT_EQ(log.rows[0].action, "renamed project to: " + QString(71, u'n') + ellipsis);
    EXPECT_EQ(log.rows[0].targetName, longName);
    // A blank new name compacts to a lone ellipsis.
    EXPECT_EQ(log.rows[1].action, "renamed project to: " + ellipsis);
}

TEST(LogProjectActivity, NeverLogsPersonalProjects)
{
    RecordingActivityLog log;
    logProjectActivity(log, ProjectActivityAction::archive(), projectRow("__personal__dana"), actor);
    // Personal by flag rather than by name, and still no row is written.
    logProjectActivity(log, ProjectActivityAction::create(), projectRow("Mine", std::nullopt, std::nullopt, true),
                       actor);
    EXPECT_TRUE(log.rows.isEmpty());
}

TEST(LogTeamMemberActivity, NamesTheMemberOrSomeone)
{
    RecordingActivityLog log;
    const QUuid member = QUuid::createUuid();
    // The name is trimmed of spaces and the line break; a missing or blank name is logged as
    // "Someone".
    logTeamMemberActivity(log, TeamMemberActivityAction::added, member, QStringLiteral(" Sam Lee\n"), actor);
    logTeamMemberActivity(log, TeamMemberActivityAction::removed, member, std::nullopt, actor);
    logTeamMemberActivity(log, TeamMemberActivityAction::removed, member, QStringLiteral(" \t"), actor);
    EXPECT_EQ(log.rows,
              (QList<RecordingActivityLog::Row>{
                  {actor, "added team member", ActivityEvent::TargetType::user, member, "Sam Lee"},
                  {actor, "removed team member", ActivityEvent::TargetType::user, member, "Someone"},
                  {actor, "removed team member", ActivityEvent::TargetType::user, member, "Someone"}}));
}

} // namespace project_and_team_activity_test
