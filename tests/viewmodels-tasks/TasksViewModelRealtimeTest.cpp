#include "TaskPageTest.h"

using zelvor::testing::DemoBackend;

// Theo changes rows of "Website Relaunch", which he shares with Maya, while her page is open.
TEST_F(TaskPageTest, AnotherMembersInsertRenameAndDeleteReachAnOpenPage)
{
    maya.followRealtime();
    maya.loadWorkspace();
    TasksViewModel &page = makePage(maya, std::nullopt);
    TaskPageSession &member = theo();
    member.loadWorkspace();

    const TaskItem task = zelvor::testing::run(member.tasks.createTask(marker + QStringLiteral(" draft"),
                                                                       member.project(DemoBackend::websiteRelaunch), {},
                                                                       0, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.rows()->rowOf(task.id) >= 0; }, TaskPageSession::eventTimeoutMs));

    zelvor::testing::run(member.tasks.renameTask(task.id, marker + QStringLiteral(" final")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.taskWithId(task.id)->title == marker + QStringLiteral(" final"); },
                                TaskPageSession::eventTimeoutMs));

    zelvor::testing::run(member.tasks.deleteTask(task.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.rows()->rowOf(task.id) < 0; }, TaskPageSession::eventTimeoutMs));
    EXPECT_FALSE(page.taskWithId(task.id));
}
