#include "TaskPageTest.h"

#include <QtTest/QSignalSpy>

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

// One tick of a completion box on All Tasks, then its echo from the realtime channel through the
// store: the list model hears of that one row leaving and of nothing else.
TEST_F(TaskPageTest, ACompletionTickWithItsRealtimeEchoRemovesOneRowAndNothingElse)
{
    const QString title = marker + QStringLiteral(" tick");
    QList<TaskItem> echoes;
    QObject scope;
    QObject::connect(&maya.tasksRealtime, &TasksRealtimeService::events, &scope, [&](const TaskRealtimeEvent &event) {
        if (event.kind == TaskRealtimeEvent::Kind::upserted && event.task && event.task->title == title)
            echoes.append(*event.task);
    });
    maya.followRealtime();
    maya.loadWorkspace();
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("tick"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    // The creation's own echo is not part of the tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !echoes.isEmpty(); }, TaskPageSession::eventTimeoutMs));
    zelvor::testing::run(maya.sync->taskEvents().whenIdle());
    const int row = page.rows()->rowOf(task.id);
    ASSERT_GE(row, 0);
    QSignalSpy removed(page.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(page.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(page.rows(), &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(page.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(page.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy directoryMoved(&maya.directory, &DirectoryStore::changed);
    QSignalSpy peopleRedrawn(&page, &TasksViewModel::directoryChanged);

    zelvor::testing::run(page.toggleCompleted(task));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return echoes.last().isCompleted.value_or(false); }, TaskPageSession::eventTimeoutMs));
    zelvor::testing::run(maya.sync->taskEvents().whenIdle());
    // The directory learnt who completed the task: the page's throttled redraw of people follows.
    if (directoryMoved.count() > 0) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return peopleRedrawn.count() > 0; }, TaskPageSession::eventTimeoutMs));
    }

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), row);
    EXPECT_EQ(removed[0][2].toInt(), row);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count() + moved.count() + resets.count(), 0);
    EXPECT_EQ(page.rows()->rowOf(task.id), -1);
    EXPECT_FALSE(maya.store->state().activeTasks.containsKey(task.id));
}
