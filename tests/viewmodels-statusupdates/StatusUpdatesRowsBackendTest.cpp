#include "viewmodels-tasks/TaskPageSession.h"

#include "platform/async/ManualTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "store/MacStoreModelWiring.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtTest/QSignalSpy>

using zelvor::testing::DemoBackend;

namespace {

// Maya's Status Updates over her loaded store, and tasks of Website Relaunch on which Theo posts
// an update she has not read. The tasks carry `marker` in their title and are removed afterwards.
class StatusUpdatesRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    void SetUp() override
    {
        maya.loadWorkspace();
        MacStoreModelWiring::wireAndHydrate(*maya.store, model, maya.userId);
        hydrator = std::make_unique<MacStoreRevisionHydrator>(*maya.store, model);
        hydrator->pageAppeared();
    }

    void TearDown() override
    {
        hydrator.reset();
        auto admin = DemoBackend::service();
        zelvor::testing::run(admin->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), marker + u'*')
                                 .execute());
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // A task Theo posted on; Maya's page lists it once her store holds the update.
    TaskItem listedTask(const QString &title)
    {
        const TaskItem task = zelvor::testing::run(
            maya.tasks.createTask(marker + u' ' + title, maya.project(DemoBackend::websiteRelaunch),
                                  {DemoBackend::maya, DemoBackend::theo}, 0, std::nullopt, std::nullopt, std::nullopt));
        maya.store->upsertTask(task);
        StatusUpdateRepository updates(*theo.client);
        const StatusUpdate update =
            zelvor::testing::run(updates.createUpdate(task.id, DemoBackend::theo, QStringLiteral("On it")));
        maya.store->applyTaskStatusUpdates(task.id, {update}, maya.userId);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.containsTask(task.id); }, TaskPageSession::eventTimeoutMs));
        return task;
    }

    const QString marker = QStringLiteral("Updates check ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
    TaskPageSession theo{QStringLiteral("theo"), DemoBackend::theo};
    StatusUpdatesViewModel model{maya.environment()};
    std::unique_ptr<MacStoreRevisionHydrator> hydrator;
};

QList<QUuid> idsOf(const QList<Profile> &profiles)
{
    QList<QUuid> ids;
    for (const Profile &profile : profiles)
        ids.append(profile.id);
    return ids;
}

} // namespace

TEST_F(StatusUpdatesRowsTest, RowMetaAndAssigneeChoicesComeFromTheDirectoryAndTheTasksGroup)
{
    const TaskItem listed = listedTask(QStringLiteral("meta"));
    zelvor::testing::run(maya.directory.refreshStatusUpdateCounts({listed.id}));
    const Project relaunch = maya.project(DemoBackend::websiteRelaunch);
    Profile known;
    known.id = QUuid::createUuid();
    known.name = QStringLiteral("Known Person");
    maya.directory.mergeProfiles({known});

    // A task of a project the page shows no group for, with one assignee the directory lacks.
    TaskItem elsewhere = listed;
    elsewhere.id = QUuid::createUuid();
    elsewhere.projectId = QUuid::createUuid();
    elsewhere.assigneeIds = QList<QUuid>{QUuid::createUuid(), known.id};

    struct Case {
        const char *name;
        TaskItem task;
        QList<QUuid> metaAssignees;
        qint64 updateCount;
        QList<QUuid> choices;
        std::optional<QString> organization;
    };
    const Case cases[] = {
        {"listed",
         listed,
         {DemoBackend::maya, DemoBackend::theo},
         1,
         idsOf(maya.directory.assignableProfiles(relaunch)),
         relaunch.organizationName},
        {"no group, unknown assignee", elsewhere, {known.id}, 0, {known.id}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskRowMeta meta = model.rowMeta(c.task);
        EXPECT_EQ(idsOf(meta.assignees), c.metaAssignees);
        EXPECT_EQ(meta.statusUpdateCount, c.updateCount);
        EXPECT_FALSE(meta.project.has_value());
        EXPECT_FALSE(meta.projectColor.has_value());
        EXPECT_EQ(idsOf(model.assigneeChoices(c.task)), c.choices);
        EXPECT_EQ(model.projectOrganizationName(c.task), c.organization);
    }
    EXPECT_FALSE(idsOf(maya.directory.assignableProfiles(relaunch)).isEmpty());
}

// The task went away on the server after the page listed it: the rename changes no row, so the
// row gets its title back, the refusal is shown and no rename is logged.
TEST_F(StatusUpdatesRowsTest, ARefusedRenameFromARowIsUndone)
{
    const TaskItem task = listedTask(QStringLiteral("rename"));
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), task.id).execute());

    QStringList titlesShown;
    QObject scope;
    const auto noteTitle = [&] {
        if (const std::optional<TaskItem> listed = model.taskWithId(task.id))
            titlesShown.append(listed->title);
    };
    // The row changes in place: the edit and its undo each redraw it once.
    QObject::connect(&model, &StatusUpdatesViewModel::listedTasksChanged, &scope, noteTitle);
    QObject::connect(&model, &StatusUpdatesViewModel::groupsChanged, &scope, noteTitle);
    zelvor::testing::run(model.renameTask(task, QStringLiteral("  ") + marker + QStringLiteral(" renamed  ")));

    EXPECT_EQ(titlesShown, (QStringList{marker + QStringLiteral(" renamed"), task.title}));
    ASSERT_TRUE(model.taskWithId(task.id).has_value());
    EXPECT_EQ(model.taskWithId(task.id)->title, task.title);
    EXPECT_TRUE(model.loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_FALSE(model.loadState().message.isEmpty());

    auto admin = DemoBackend::service();
    auto query = admin->from(QStringLiteral("activity_log"));
    query.select().eq(QStringLiteral("target_id"), task.id);
    EXPECT_TRUE(zelvor::testing::run(admin->rest().execute(query)).body.toJson().empty());
}

// Each task went away on the server after the page listed it, so every write below changes no
// row: the row and the store's copy stay or come back as they were, the refusal is shown and no
// activity is logged.
TEST_F(StatusUpdatesRowsTest, RefusedRowWritesLeaveTheRowAsItWas)
{
    using Operation = std::function<QCoro::Task<>(StatusUpdatesViewModel &, const TaskItem &)>;
    struct Case {
        const char *name;
        Operation operation;
    };
    const Case cases[] = {
        {"reopen",
         [](StatusUpdatesViewModel &page, const TaskItem &task) {
             TaskItem completed = task;
             completed.isCompleted = true;
             return page.toggleCompleted(completed);
         }},
        {"priority", [](StatusUpdatesViewModel &page, const TaskItem &task) { return page.togglePriority(task); }},
        {"due date",
         [](StatusUpdatesViewModel &page, const TaskItem &task) {
             return page.setDueDate(task, Timestamp::fromSeconds(1'767'225'600), TaskRecurrenceFrequency::weekly);
         }},
        {"delete", [](StatusUpdatesViewModel &page, const TaskItem &task) { return page.deleteTask(task); }},
    };
    auto admin = DemoBackend::service();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskItem created = listedTask(QString::fromLatin1(c.name));
        ASSERT_TRUE(model.taskWithId(created.id).has_value());
        const TaskItem listed = *model.taskWithId(created.id);
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), listed.id).execute());
        QSignalSpy announced(&model, &StatusUpdatesViewModel::loadStateChanged);

        zelvor::testing::run(c.operation(model, listed));

        EXPECT_EQ(model.taskWithId(listed.id), std::optional(listed));
        EXPECT_EQ(maya.store->activeTasksWithId(listed.id, maya.userId), QList<TaskItem>{listed});
        EXPECT_FALSE(announced.isEmpty());
        EXPECT_TRUE(model.loadState().is(TaskViewLoadState::Kind::error));
        EXPECT_EQ(model.loadState().message, QStringLiteral("You do not have permission to change this task."));
        auto query = admin->from(QStringLiteral("activity_log"));
        query.select().eq(QStringLiteral("target_id"), listed.id);
        EXPECT_TRUE(zelvor::testing::run(admin->rest().execute(query)).body.toJson().empty());
    }
}

// One listed task went away on the server after the page listed it, so the read marks' upsert is
// refused as a whole: the rows that remain come back unread, in the page and in the store, no
// mark reaches the server and the failure is shown.
TEST_F(StatusUpdatesRowsTest, ARefusedMarkAllReadBringsTheRowsBackUnread)
{
    const TaskItem kept = listedTask(QStringLiteral("kept"));
    const TaskItem gone = listedTask(QStringLiteral("gone"));
    auto admin = DemoBackend::service();
    zelvor::testing::run(admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), gone.id).execute());

    zelvor::testing::run(model.markAllRead());

    EXPECT_TRUE(model.containsTask(kept.id));
    EXPECT_FALSE(model.containsTask(gone.id));
    EXPECT_TRUE(model.loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_FALSE(model.loadState().message.isEmpty());
    for (const TaskView &view : maya.store->state().taskViews)
        EXPECT_NE(view.taskId, kept.id) << "the store kept a read mark of a row that is unread";
    auto query = admin->from(QStringLiteral("task_views"));
    query.select().eq(QStringLiteral("task_id"), kept.id);
    EXPECT_TRUE(zelvor::testing::run(admin->rest().execute(query)).body.toJson().empty());
}

// A burst of directory changes redraws the rows once at once and once when the interval ends,
// with the latest directory: not once per change.
TEST(StatusUpdatesDirectoryTest, ABurstOfDirectoryChangesReachesTheRowsTwice)
{
    ensureQtApp();
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya};
    TaskPageEnvironment environment = maya.environment();
    auto timers = std::make_shared<zelvor::async::ManualTimerSource>();
    environment.timers = timers;
    StatusUpdatesViewModel model{environment};
    QSignalSpy redraws(&model, &StatusUpdatesViewModel::directoryChanged);

    for (int change = 0; change < 5; ++change)
        emit environment.directory->changed();
    EXPECT_EQ(redraws.count(), 1);
    timers->advance(StatusUpdatesViewModel::directoryThrottle - std::chrono::milliseconds(1));
    EXPECT_EQ(redraws.count(), 1);
    timers->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(redraws.count(), 2);
    timers->advance(StatusUpdatesViewModel::directoryThrottle * 2);
    EXPECT_EQ(redraws.count(), 2);
}
