/*
 * Tests that a remote procedure reaches no further than the caller's table rights. Each test calls
 * a procedure over REST as the attacker, through the AttackWorkspace scene built once for the
 * suite, and then reads the stored rows directly to compare them with their state before the call.
 * A refused call must leave every checked row exactly as it was.
 */
#include "AttackWorkspace.h"

#include <QJsonObject>

#include <gtest/gtest.h>

// Remote procedures reach no further than the caller's own rows: what a member cannot change
// through the table, he cannot change through a procedure either.

namespace {

class ProcedureReachAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    // concat_ws joins the completion flag, the completer and the title with '|', so a single
    // string comparison catches a change in any of the three.
    static QString taskState(const QString &id)
    {
        return scene->stored("select concat_ws('|', is_completed, completed_by, title) from public.tasks where id = '"
                             + id + "'");
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(ProcedureReachAttack, AMemberCannotCompleteATaskInSomebodyElsesPersonalProject)
{
    // The task is created by the backend directly in the victim's personal project, which the
    // attacker is not a member of.
    const QString task = scene->backend.createTask(scene->victimPersonal, QStringLiteral("private errand"));
    const QString before = taskState(task);

    const auto refused = scene->post(scene->attacker, "/rest/v1/rpc/complete_task", QJsonObject{{"p_task_id", task}});
    EXPECT_GE(refused.status, 400) << refused.body.constData();
    EXPECT_EQ(taskState(task), before);
    // Completing a task may create the next task of its recurrence series; a count of zero shows
    // the refused call created no follow-up either.
    EXPECT_EQ(scene->countOf("public.tasks where recurrence_series_id = '" + task + "'"), "0");

    // The owner still completes it.
    const auto accepted = scene->post(scene->victim, "/rest/v1/rpc/complete_task", QJsonObject{{"p_task_id", task}});
    // The owner's success shows that the attacker's refusal came from the caller's reach and not
    // from a procedure that fails for everyone.
    EXPECT_EQ(accepted.status, 200) << accepted.body.constData();
    EXPECT_EQ(scene->stored("select is_completed from public.tasks where id = '" + task + "'"), "t");
}

TEST_F(ProcedureReachAttack, AMemberCannotFileATaskIntoAProjectHeIsNotIn)
{
    const QString before = scene->countOf("public.tasks where project_id = '" + scene->victimPersonal + "'");
    // The victim is both the project owner and the target user, so the caller's missing membership
    // is the only thing that can justify a refusal.
    const auto refused = scene->post(scene->attacker, "/rest/v1/rpc/create_task_in_pipeline_lane",
                                     QJsonObject{{"p_project_id", scene->victimPersonal},
                                                 {"p_title", "planted"},
                                                 {"p_target_user_id", scene->victim.id}});
    EXPECT_GE(refused.status, 400) << refused.body.constData();
    EXPECT_EQ(scene->countOf("public.tasks where project_id = '" + scene->victimPersonal + "'"), before);
}
