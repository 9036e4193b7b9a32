/*
 * Checks who can read activity_log entries once the item they describe is deleted. A shared
 * AttackWorkspace is built once for the suite. Entries are posted through the REST gateway as the
 * acting user, and visibility is read back as another user by filtering the log on the target id.
 * Entries about personal items stay visible only to their owner, including tasks inside a deleted
 * personal project. Entries about team items stay visible to the organisation.
 */
#include "AttackWorkspace.h"

#include <QUuid>

#include <gtest/gtest.h>

// Activity visibility: an entry about a personal item stays its owner's, also once the item is
// gone; an entry about a team item stays the organisation's.

namespace {

class ActivityVisibilityAttack : public ::testing::Test {
protected:
    // Built once per suite, so the tests share users and projects and each creates its own task or
    // project.
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    static void logActivity(const LocalBackend::User &actor, const QString &type, const QString &target,
                            const QString &name)
    {
        const auto r = scene->post(actor, "/rest/v1/activity_log",
                                   QJsonObject{{"user_id", actor.id},
                                               {"action", "created"},
                                               {"target_type", type},
                                               {"target_id", target},
                                               {"target_name", name}});
        // Requiring 201 matters: a failed post would make the later empty results prove nothing.
        ASSERT_EQ(r.status, 201) << r.body.constData();
    }
    static QString visibleTo(const LocalBackend::User &reader, const QString &target)
    {
        // Only target_name is selected, so an invisible entry yields the literal empty array "[]"
        // and a visible one contains the name.
        const auto r = scene->as(reader, "GET", "/rest/v1/activity_log?select=target_name&target_id=eq." + target);
        EXPECT_EQ(r.status, 200);
        return QString::fromUtf8(r.body);
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(ActivityVisibilityAttack, ActivityAboutADeletedPersonalTaskStaysWithItsOwner)
{
    const QString task = scene->backend.createTask(scene->victimPersonal, "Doctor appointment");
    logActivity(scene->victim, "task", task, "Doctor appointment");
    ASSERT_EQ(scene->as(scene->victim, "DELETE", "/rest/v1/tasks?id=eq." + task).status, 204);

    // Neither a colleague nor the manager sees the entry, though both belong to the organisation.
    EXPECT_EQ(visibleTo(scene->colleague, task), "[]");
    EXPECT_EQ(visibleTo(scene->manager, task), "[]");
    EXPECT_TRUE(visibleTo(scene->victim, task).contains("Doctor appointment"));
}

TEST_F(ActivityVisibilityAttack, ActivityAboutTheTasksOfADeletedPersonalProjectStaysWithItsOwner)
{
    // This personal project belongs to the colleague, so here the victim is the outsider.
    const QString project = scene->backend.createProject(scene->organization, scene->colleague.id, true);
    const QString task = scene->backend.createTask(project, "Job interview");
    // The project's own entry is logged as well, so its visibility after deletion is checked
    // alongside the task's.
    logActivity(scene->colleague, "project", project, "__personal__");
    logActivity(scene->colleague, "task", task, "Job interview");
    ASSERT_EQ(scene->as(scene->colleague, "DELETE", "/rest/v1/projects?id=eq." + project).status, 204);

    EXPECT_EQ(visibleTo(scene->victim, task), "[]");
    EXPECT_EQ(visibleTo(scene->victim, project), "[]");
    EXPECT_TRUE(visibleTo(scene->colleague, task).contains("Job interview"));
}

TEST_F(ActivityVisibilityAttack, ActivityAboutADeletedTeamTaskStaysWithTheOrganisation)
{
    const QString task = scene->backend.createTask(scene->teamProject, "Quarterly report");
    logActivity(scene->victim, "task", task, "Quarterly report");
    ASSERT_EQ(scene->as(scene->victim, "DELETE", "/rest/v1/tasks?id=eq." + task).status, 204);
    // A team task's entry outlives the task even for a colleague who is not a member of that
    // project.
    EXPECT_TRUE(visibleTo(scene->colleague, task).contains("Quarterly report"));
}
