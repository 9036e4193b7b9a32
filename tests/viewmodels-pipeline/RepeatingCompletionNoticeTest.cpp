// Every page that completes tasks tells the people on a repeating task's next occurrence, against
// the local backend: the task pages, the project page and the pipeline board.
#include "viewmodels-tasks/TaskPageSession.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/SystemClock.h"
#include "support/QtTestApp.h"
#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

namespace {

using zelvor::testing::DemoBackend;
using zelvor::testing::run;

// The page is built, awaits the completion and is destroyed when the coroutine ends.
QCoro::Task<> completeOnTaskPage(TaskPageSession &session, TaskItem task)
{
    const auto page =
        TaskViewModelFactories::makeTasksViewModel(*session.store, std::nullopt, session.userId, session.environment());
    co_await page->toggleCompleted(std::move(task));
}

QCoro::Task<> completeOnProjectPage(TaskPageSession &session, TaskItem task)
{
    // The project is found from the task's own projectId.
    const auto page = ProjectViewModelFactories::makeProjectDetailViewModel(
        *session.store, session.project(task.projectId), session.userId, session.environment());
    co_await page->toggleCompleted(std::move(task));
}

QCoro::Task<> completeOnBoard(TaskPageSession &session, TaskItem task)
{
    TeamPipelineServices services;
    services.client = session.client;
    // Captures session by reference, so it is only valid while the awaited completion runs inside
    // this coroutine.
    services.currentUserId = [&session] { return session.signedIn; };
    services.directory = &session.directory;
    services.notifications = &session.notifications;
    services.realtime = &session.tasksRealtime;
    services.clock = std::make_shared<SystemClock>();
    services.calendar = [] { return CalendarContext::system(); };
    services.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    const auto board = makeTeamPipelineViewModel(*session.store, session.userId, std::move(services));
    co_await board->toggleCompleted(std::move(task));
}

// A function pointer, so the same checks run against each page's way of completing.
struct CompletingPage {
    const char *name;
    QCoro::Task<> (*complete)(TaskPageSession &, TaskItem);
};

class RepeatingCompletionNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Removes this run's notices, activity entries and tasks by marker, clearing notices and log
    // entries before the tasks.
    void TearDown() override
    {
        auto admin = DemoBackend::service();
        run(admin->from(QStringLiteral("notifications"))
                .remove()
                .like(QStringLiteral("message"), u'*' + marker + u'*')
                .execute());
        run(admin->from(QStringLiteral("activity_log"))
                .remove()
                .like(QStringLiteral("target_name"), marker + u'*')
                .execute());
        run(admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // Weekly, due tomorrow, on Maya and Theo.
    TaskItem createRepeatingTask(const QString &name)
    {
        // 86,400 seconds puts the due date one day after the current time.
        const Timestamp due = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() + 86'400);
        const TaskItem task = run(maya.tasks.createTask(
            marker + u' ' + name, maya.project(DemoBackend::websiteRelaunch), {DemoBackend::maya, DemoBackend::theo}, 0,
            due, std::nullopt, TaskRecurrenceFrequency::weekly));
        maya.store->upsertTask(task);
        return task;
    }

    // Finds tasks whose recurrence_source_task_id points at the completed task. Zero or several
    // matches return nullopt, which fails the ASSERT in the test.
    static std::optional<QUuid> nextOccurrenceOf(const QUuid &taskId)
    {
        auto admin = DemoBackend::service();
        auto query = admin->from(QStringLiteral("tasks"));
        query.select(QStringLiteral("id")).eq(QStringLiteral("recurrence_source_task_id"), taskId);
        const Json rows = run(admin->rest().execute(query)).body.toJson();
        if (rows.size() != 1)
            return std::nullopt;
        return QUuid::fromString(QString::fromStdString(rows[0].at("id").get<std::string>()));
    }

    // Counts every notification row about the task addressed to that person, so a duplicate notice
    // shows up as 2.
    static std::size_t noticesAbout(const QUuid &taskId, const QUuid &person)
    {
        auto admin = DemoBackend::service();
        auto query = admin->from(QStringLiteral("notifications"));
        query.select().eq(QStringLiteral("task_id"), taskId).eq(QStringLiteral("user_id"), person);
        return run(admin->rest().execute(query)).body.toJson().size();
    }

    // The random suffix keeps this run's rows apart, so TearDown removes only what this test
    // created.
    const QString marker = QStringLiteral("Repeat check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    // Maya signs in as the person completing every task; Theo is the other assignee.
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
};

TEST_F(RepeatingCompletionNoticeTest, EveryPageThatCompletesTasksTellsTheNextOccurrencesAssignees)
{
    maya.loadWorkspace();
    // Waits up to eventTimeoutMs for the directory to hold Maya's own profile before any page
    // completes a task.
    ASSERT_TRUE(QTest::qWaitFor([this] { return maya.directory.currentUserProfile().has_value(); },
                                TaskPageSession::eventTimeoutMs));
    const CompletingPage pages[] = {
        {"task page", &completeOnTaskPage},
        {"project page", &completeOnProjectPage},
        {"pipeline board", &completeOnBoard},
    };
    for (const CompletingPage &page : pages) {
        SCOPED_TRACE(page.name);
        // A fresh task for each page, so each page's next occurrence and notices are counted on
        // their own.
        const TaskItem task = createRepeatingTask(QString::fromLatin1(page.name));

        // run blocks until the page's completion coroutine has finished.
        run(page.complete(maya, task));

        // The completion returns only after the notice went out.
        const std::optional<QUuid> next = nextOccurrenceOf(task.id);
        ASSERT_TRUE(next);
        EXPECT_EQ(noticesAbout(*next, DemoBackend::theo), 1u);
        EXPECT_EQ(noticesAbout(*next, DemoBackend::maya), 0u); // who completed it is not told
    }
}

} // namespace
