// The sidebar's list loading, counting and following realtime, against the local backend.
#include "ProjectsListFixture.h"

#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskRepository.h"

namespace {

using zelvor::testing::run;

// This fixture adds tasks to the scratch project. TearDown removes only tasks titled "Count …", so
// the project's seeded task survives every test.
class ProjectsLoadTest : public ProjectsListTest {
protected:
    // An open task of the scratch project, due `daysFromNow` days from today (none when absent).
    static QUuid insertTask(const QString &title, std::optional<int> daysFromNow = std::nullopt, bool completed = false)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The due time is noon, N days from the server's current day. For example, -1 gives noon
        // yesterday and 0 gives noon today, and only the first counts as overdue in the test
        // below. The title is spliced into the SQL as it is.
        const QString due = daysFromNow ? QStringLiteral("date_trunc('day', now()) + interval '%1 days' + interval '12 "
                                                         "hours'")
                                              .arg(*daysFromNow)
                                        : QStringLiteral("null");
        sql(QStringLiteral(
                "insert into public.tasks (id, title, project_id, due_date, is_completed) values ('%1', '%2', "
                "'%3', %4, %5)")
                .arg(id, title, organization().projectId, due, completed ? "true" : "false"));
        return QUuid::fromString(id);
    }

    void TearDown() override
    {
        sql(QStringLiteral("delete from public.tasks where project_id = '%1' and title like 'Count %%'")
                .arg(organization().projectId));
    }
};

} // namespace

TEST_F(ProjectsLoadTest, ManagerSeesSectionsAndCountsOfOpenAndOverdueTasks)
{
    // Product lists the scratch project in upper case and still shows it, while Later stays empty.
    const QString product = insertSection(QStringLiteral("Product"), 0, {organization().projectId.toUpper()});
    const QString later = insertSection(QStringLiteral("Later"), 1);
    insertTask(QStringLiteral("Count overdue"), -1);
    insertTask(QStringLiteral("Count today"), 0);
    insertTask(QStringLiteral("Count undated"));
    insertTask(QStringLiteral("Count done"), -3, true);

    auto list = manager().makeList(false);
    EXPECT_TRUE(list->canManageLocalProjects());
    EXPECT_EQ(groupIds(*list), (QStringList{product, later}));
    EXPECT_EQ(projectIdsOf(list->groups().first()), QList<QUuid>{projectId()});
    // The scratch project's own seeded task is open and undated.
    EXPECT_EQ(list->activeTaskCounts().value(projectId()), 4);
    // Only the task due yesterday counts as overdue. The one due at noon today does not.
    EXPECT_EQ(list->overdueTaskCounts().value(projectId()), 1);
    EXPECT_EQ(list->rows()->rowCount(), 3);
    // A section can be edited in one direction but not the other, and the "local-flat" group is
    // never editable.
    EXPECT_EQ(list->editableSection(product, false)->label, QStringLiteral("Product"));
    EXPECT_FALSE(list->editableSection(product, true));
    EXPECT_FALSE(list->editableSection(QStringLiteral("local-flat"), false));
}

TEST_F(ProjectsLoadTest, MemberCannotManageAndSeesTheFlatGroupWithoutSections)
{
    auto list = member().makeList(false);
    EXPECT_FALSE(list->canManageLocalProjects());
    // A member's list has no sections, only the "local-flat" group.
    EXPECT_EQ(groupIds(*list), QStringList{QStringLiteral("local-flat")});
    EXPECT_FALSE(list->editableSection(QStringLiteral("local-flat"), false));
}

TEST_F(ProjectsLoadTest, LoadWithoutSignedInUserFailsAndResetDropsALoadInFlight)
{
    auto list = manager().makeList(false);
    // With no signed-in user, the load fails with "Not signed in." and management is denied. The
    // user is restored afterwards for the rest of the test.
    manager().signedIn.reset();
    run(list->load(true));
    EXPECT_EQ(list->loadState(), TaskViewLoadState::error(QStringLiteral("Not signed in.")));
    EXPECT_FALSE(list->canManageLocalProjects());
    manager().signedIn = manager().id;

    auto loading = list->load(true);
    // The reset happens while the load is still pending. Once that load finishes, its result is
    // discarded, leaving the list idle and empty.
    list->reset();
    run(std::move(loading));
    EXPECT_TRUE(list->loadState().is(TaskViewLoadState::Kind::idle));
    EXPECT_TRUE(list->groups().isEmpty());
    EXPECT_EQ(list->loadGeneration(), 1u);
}

TEST_F(ProjectsLoadTest, StandaloneCountsFollowAnotherMembersTaskChanges)
{
    auto list = manager().makeList(false);
    const int before = list->activeTaskCounts().value(projectId());
    int reconciles = 0;
    // Waiting for a reconcile request shows the realtime channel is running before another user's
    // change is made.
    QObject::connect(&manager().realtime, &TasksRealtimeService::events, [&reconciles](const TaskRealtimeEvent &event) {
        if (event.kind == TaskRealtimeEvent::Kind::reconcileRequested)
            ++reconciles;
    });
    manager().realtime.start(manager().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reconciles > 0; }, 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->loadState().is(TaskViewLoadState::Kind::loaded); }, 20'000));

    // Ana, a member, adds an overdue task; then completes it.
    auto anaClient = organization().signedIn(organization().ana);
    TaskRepository tasks(*anaClient);
    Project project;
    project.id = projectId();
    project.organizationName = organization().organization;
    // The task is due three days ago, so once its realtime insert arrives it raises both the open
    // and the overdue count by one.
    const TaskItem created = run(tasks.createTask(
        QStringLiteral("Count from Ana"), project, {}, 0,
        Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() - 3 * 86400), std::nullopt, std::nullopt));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->activeTaskCounts().value(projectId()) == before + 1; }, 20'000));
    EXPECT_EQ(list->overdueTaskCounts().value(projectId()), 1);

    // Completing the task through SQL bypasses every repository, so only the realtime change can
    // bring the counts back.
    sql(QStringLiteral("update public.tasks set is_completed = true where id = '%1'").arg(UuidText::lower(created.id)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->activeTaskCounts().value(projectId()) == before; }, 20'000));
    EXPECT_EQ(list->overdueTaskCounts().value(projectId()), 0);
}

TEST_F(ProjectsLoadTest, AuthorizationLossEmptiesTheListAndAStandaloneListLoadsAgain)
{
    auto list = manager().makeList(false);
    ASSERT_FALSE(list->groups().isEmpty());
    // Losing authorization clears the groups and starts a fresh load at once. A list not wired to
    // a store then loads again by itself.
    list->handleRealtimeEvent(TaskRealtimeEvent::authorizationInvalidated());
    EXPECT_TRUE(list->groups().isEmpty());
    EXPECT_TRUE(list->loadState().is(TaskViewLoadState::Kind::loading));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->loadState().is(TaskViewLoadState::Kind::loaded); }, 20'000));
    EXPECT_FALSE(list->groups().isEmpty());
}
