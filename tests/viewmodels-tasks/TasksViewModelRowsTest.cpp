/*
 * Drives row edits on TasksViewModel pages of the maya and theo sessions against the live backend.
 * Each case checks the page's rows, its load state or shown error, its forced-load count, the
 * store, the server's row and the activity log. Rows deleted or hidden behind the page's back, via
 * the admin service or the maya user's personal bucket, make the backend refuse writes. This shows
 * how refusals, partial bulk failures and rollbacks surface. ShownErrors records every error state
 * a page enters while it lives.
 */
#include "TaskPageTest.h"

#include "support/EventLoopWait.h"

using zelvor::testing::DemoBackend;

namespace {

class TasksViewModelRowsTest : public TaskPageTest {
protected:
    void SetUp() override { maya.loadWorkspace(); }

    // The message expected when theo's session writes to a row of the maya user's personal bucket.
    const QString refused = QStringLiteral("You do not have permission to change this task.");
};

// Every error message the page shows while this lives, in order. A failure is shown until the
// next store change hydrates the page again.
class ShownErrors {
public:
    // Appends on every loadStateChanged that ends in error, so two refusals with the same text
    // give two entries.
    explicit ShownErrors(TasksViewModel &page)
    {
        // Late store feeds must not reach a finished case.
        QObject::connect(&page, &TasksViewModel::loadStateChanged, &m_scope, [this, &page] {
            // Only the error kind is recorded; loading and loaded transitions are ignored.
            if (page.loadState().is(TaskViewLoadState::Kind::error))
                messages.append(page.loadState().message);
        });
    }

    QStringList messages;

private:
    // Declared after `messages`, so it is destroyed first. The connection, whose receiver it is,
    // is gone before the list it appends to.
    QObject m_scope;
};

} // namespace

TEST_F(TasksViewModelRowsTest, CompletingOrDeletingATaskRemovesItsRowAfterTheServerAnswersAndLogsIt)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<>(TasksViewModel &, const TaskItem &)> act;
        QString action;
        std::function<bool(const std::optional<TaskItem> &)> isStoredAsExpected;
    };
    // Each case gives the page action, the activity action it must log, and a check on the
    // server's row. A completed task is kept with `isCompleted` set; a deleted one is gone.
    const Case cases[] = {
        {"complete", [](TasksViewModel &page, const TaskItem &task) { return page.toggleCompleted(task); },
         QStringLiteral("completed task"),
         [](const std::optional<TaskItem> &stored) { return stored && stored->isCompleted.value_or(false); }},
        {"delete", [](TasksViewModel &page, const TaskItem &task) { return page.deleteTask(task); },
         QStringLiteral("deleted"), [](const std::optional<TaskItem> &stored) { return !stored; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QString::fromLatin1(c.name));
        TasksViewModel &page = makePage(maya, std::nullopt);
        // Expanding the row first shows that a row leaving the page also clears the expansion.
        page.setExpandedTaskId(task.id);

        zelvor::testing::run(c.act(page, task));

        EXPECT_FALSE(listedIds(page).contains(task.id));
        EXPECT_FALSE(page.expandedTaskId());
        // The row leaves through the local change, not through a reload.
        EXPECT_EQ(page.forcedLoadCount(), 0);
        EXPECT_FALSE(maya.store->state().activeTasks.containsKey(task.id));
        EXPECT_TRUE(c.isStoredAsExpected(storedTask(task.id)));
        // Waits until one activity row about the task exists, then expects exactly that action.
        EXPECT_EQ(activityActions(task.id, 1), QStringList{c.action});
    }
}

// A task deleted behind the page's back: the backend deletes no row, so the page's delete is
// refused. The row comes back where it stood, the store holds it again and nothing is logged.
TEST_F(TasksViewModelRowsTest, ADeleteTheServerRefusesPutsTheRowBack)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("refused delete"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    ASSERT_TRUE(listedIds(page).contains(task.id));
    // Removed through the admin service after the page listed it, so the store and page still hold
    // the row.
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), task.id).execute());
    // Created after the page's first hydration, so only states from the delete below are recorded.
    ShownErrors shown(page);

    zelvor::testing::run(page.deleteTask(task));

    EXPECT_EQ(shown.messages.size(), 1);
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_TRUE(listedIds(page).contains(task.id));
    EXPECT_TRUE(maya.store->state().activeTasks.containsKey(task.id));
    // With a count of 0 the wait is met by the first query, so this reads the log once right after
    // the delete.
    EXPECT_TRUE(activityActions(task.id, 0).isEmpty());
}

// A page closed while its reopen is under way: the task is open again and the reopen is logged.
TEST_F(TasksViewModelRowsTest, AReopenOutlivingItsPageIsStillLogged)
{
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("reopen"));
    // Completed through the repository only, so `completed` carries the finished state that the
    // page's toggle turns back.
    const TaskItem completed = zelvor::testing::run(maya.tasks.completeTask(task.id)).task;
    TasksViewModel &page = makePage(maya, std::nullopt);

    // Kept unfinished while the page goes away.
    QCoro::Task<> reopening = page.toggleCompleted(completed);
    // Hydrators and testers each refer to the page, so they are cleared before the pages.
    hydrators.clear();
    testers.clear();
    pages.clear();
    // Finishing the reopen after its page was destroyed must still write the reopen and its log
    // row.
    zelvor::testing::run(std::move(reopening));

    EXPECT_FALSE(storedTask(task.id)->isCompleted.value_or(false));
    EXPECT_EQ(activityActions(task.id, 1), QStringList{QStringLiteral("reopened task")});
}

TEST_F(TasksViewModelRowsTest, CompletingARecurringTaskReloadsOnceAndListsItsNextOccurrence)
{
    // Due 86,400 s (one day) from now.
    const Timestamp due = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() + 86'400);
    const TaskItem task = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("weekly"), {}, due,
                                     TaskRecurrenceFrequency::weekly);
    TasksViewModel &page = makePage(maya, std::nullopt);

    zelvor::testing::run(page.toggleCompleted(task));

    // Completing a recurring task makes the page reload once to pick up the next occurrence.
    EXPECT_EQ(page.forcedLoadCount(), 1);
    int occurrences = 0;
    for (const TasksProjectGroup &group : page.groups()) {
        for (const TaskItem &listed : group.tasks)
            occurrences += listed.title == task.title ? 1 : 0;
    }
    // Counted by title, because the next occurrence is a new row with its own id. One match means
    // the completed row left and its successor is listed.
    EXPECT_EQ(occurrences, 1); // the next one, open
}

TEST_F(TasksViewModelRowsTest, ABulkCompletionThatFailsPartWayLogsTheTasksTheServerCompleted)
{
    TaskPageSession &member = theo();
    member.loadWorkspace();
    const TaskItem first = createTask(member, DemoBackend::websiteRelaunch, QStringLiteral("first"));
    // Deleted behind the page's back: the backend refuses to complete it.
    const TaskItem gone = createTask(member, DemoBackend::websiteRelaunch, QStringLiteral("gone"));
    // Deleted by the admin service after creation, so the page's write for it finds no row.
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), gone.id).execute());
    const TaskItem third = createTask(member, DemoBackend::websiteRelaunch, QStringLiteral("third"));
    TasksViewModel &page = makePage(member, std::nullopt);
    page.enterSelectMode();

    // The three tasks are passed in this order: first, then the deleted one, then third.
    zelvor::testing::run(page.completeTasks({first, gone, third}));

    EXPECT_FALSE(page.isSelectMode());
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::error));
    // After the failure the page reloads once and shows the error.
    EXPECT_EQ(page.forcedLoadCount(), 1);
    EXPECT_TRUE(storedTask(first.id)->isCompleted.value_or(false));
    // Third, after the refused task, stays open and unlogged, so the run of writes stops at the
    // refusal.
    EXPECT_FALSE(storedTask(third.id)->isCompleted.value_or(false));
    EXPECT_EQ(activityActions(first.id, 1), QStringList{QStringLiteral("completed task")});
    EXPECT_TRUE(activityActions(third.id, 0).isEmpty());
    // The reload brought the third task back as the server holds it: still open.
    EXPECT_TRUE(listedIds(page).contains(third.id));
    EXPECT_FALSE(listedIds(page).contains(first.id));
}

TEST_F(TasksViewModelRowsTest, EveryRowEditTheServerRefusesIsUndoneAndShown)
{
    TaskPageSession &member = theo();
    member.loadWorkspace();
    // The hidden task never enters theo's store; it is edited by value.
    const TaskItem hidden = createHiddenTask(QStringLiteral("hidden"));
    TasksViewModel &page = makePage(member, std::nullopt);
    const Timestamp due = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() + 86'400);

    ShownErrors shown(page);
    const std::pair<const char *, std::function<QCoro::Task<>()>> edits[] = {
        {"rename", [&] { return page.renameTask(hidden, marker + QStringLiteral(" renamed")); }},
        {"priority", [&] { return page.togglePriority(hidden); }},
        {"due date", [&] { return page.setDueDate(hidden, due, TaskRecurrenceFrequency::daily); }},
        {"subtask", [&] { return page.addSubtask(hidden, QStringLiteral("check")); }},
        {"note", [&] { return page.addNote(hidden, QStringLiteral("a note")); }},
        {"link", [&] { return page.addLink(hidden, QStringLiteral("example.com/a"), QString()); }},
    };
    for (const auto &[name, edit] : edits) {
        SCOPED_TRACE(name);
        // Cleared per edit, so each refusal must be announced on its own even with the same
        // message as the one before.
        shown.messages.clear();
        zelvor::testing::run(edit());
        // Each refusal is announced, also the ones in the same words as the edit before.
        EXPECT_EQ(shown.messages, QStringList{refused});
        EXPECT_EQ(page.loadState(), TaskViewLoadState::error(refused));
        // The rollback leaves nothing of the refused edit in the store, which never held the
        // hidden task.
        EXPECT_EQ(member.store->state().activeTasks.findKey(hidden.id), nullptr);
    }
    // The server row still equals the task as created, so none of the six edits wrote anything.
    EXPECT_EQ(storedTask(hidden.id), hidden);
    // A count of 0 reads the log once; no edit logged anything.
    EXPECT_TRUE(activityActions(hidden.id, 0).isEmpty());
}

// Theo's bulk write over his own task and one of Maya's he may not see: the backend changes his
// own before refusing the rest, and the forced refresh shows both rows as stored.
TEST_F(TasksViewModelRowsTest, ABulkWriteRefusedPartWayShowsTheRowsAsStored)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<>(TasksViewModel &, QList<TaskItem>)> act;
        std::function<void(TasksViewModel &, TaskPageSession &, const TaskItem &own, const TaskItem &hidden)> check;
    };
    // Each case is a bulk action over one own row and one hidden row, plus a check of how the own
    // row ends up on the server and on the page.
    const Case cases[] = {
        {"delete", [](TasksViewModel &page, QList<TaskItem> tasks) { return page.deleteTasks(std::move(tasks)); },
         [](TasksViewModel &page, TaskPageSession &member, const TaskItem &own, const TaskItem &hidden) {
             EXPECT_FALSE(storedTask(own.id));
             // The hidden row of the maya user survives the refused part of the bulk delete.
             EXPECT_TRUE(storedTask(hidden.id));
             // Not restored as present, once the reload that follows a load already running
             // (which may have read the row before the delete) has landed.
             EXPECT_TRUE(zelvor::testing::waitUntil([&] {
                 return !listedIds(page).contains(own.id) && !member.store->state().activeTasks.containsKey(own.id);
             }));
         }},
        {"priority",
         [](TasksViewModel &page, QList<TaskItem> tasks) { return page.markTasksPriority(std::move(tasks)); },
         [](TasksViewModel &page, TaskPageSession &, const TaskItem &own, const TaskItem &hidden) {
             EXPECT_TRUE(storedTask(own.id)->isPriority.value_or(false));
             // Polled, because the page shows the stored priority only after its forced reload
             // lands.
             EXPECT_TRUE(zelvor::testing::waitUntil([&] {
                 const std::optional<TaskItem> shown = page.taskWithId(own.id);
                 return shown && shown->isPriority.value_or(false);
             }));
             // The refusal left the hidden row's priority untouched.
             EXPECT_FALSE(storedTask(hidden.id)->isPriority.value_or(false));
         }},
    };
    // Loaded once for both cases; each case creates its own rows and page.
    TaskPageSession &member = theo();
    member.loadWorkspace();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskItem own = createTask(member, DemoBackend::websiteRelaunch, QStringLiteral("own"));
        const TaskItem hidden = createHiddenTask(QStringLiteral("hidden"));
        TasksViewModel &page = makePage(member, std::nullopt);
        ShownErrors shown(page);
        const QList<TaskItem> picked{own, hidden};

        zelvor::testing::run(c.act(page, picked));

        // One refusal shown for the whole bulk action, not one per row.
        EXPECT_EQ(shown.messages, QStringList{refused});
        // Each case builds a new page, so this counts only the reload after the partial refusal.
        EXPECT_EQ(page.forcedLoadCount(), 1);
        c.check(page, member, own, hidden);
    }
}

TEST_F(TasksViewModelRowsTest, ABulkAssignWithOneFailedWriteKeepsTheOthersAndSummarises)
{
    const TaskItem kept = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("kept"));
    const TaskItem gone = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("gone"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    // Deleted behind the page's back: its write changes no row.
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), gone.id).execute());

    // `tasksWithIds` takes the tasks as the page lists them, the deleted one included.
    zelvor::testing::run(page.bulkAssign(page.tasksWithIds({kept.id, gone.id}), {DemoBackend::theo}));

    // The summary counts writes: one changed a row and one changed none.
    EXPECT_EQ(page.loadState(), TaskViewLoadState::error(QStringLiteral("Updated 1 tasks. 1 could not be updated.")));
    EXPECT_EQ(storedTask(kept.id)->assigneeIds, QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(page.taskWithId(kept.id)->assigneeIds, QList<QUuid>{DemoBackend::theo});
    // The failed row stays on the page with no assignees, the same as before the bulk assign.
    EXPECT_EQ(page.taskWithId(gone.id)->assigneeIds.value_or(QList<QUuid>()), QList<QUuid>());
    // Only the write that changed a row is logged.
    EXPECT_EQ(activityActions(kept.id, 1).size(), 1);
}

TEST_F(TasksViewModelRowsTest, ABulkEditOfATaskNoLongerListedChangesNothing)
{
    const TaskItem listed = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("listed"));
    // A copy with a fresh random id that matches no row on the page.
    TaskItem stray = listed;
    stray.id = QUuid::createUuid();
    TasksViewModel &page = makePage(maya, std::nullopt);

    zelvor::testing::run(page.bulkAssign({listed, stray}, {DemoBackend::theo}));

    // One task the page doesn't list turns down the whole bulk edit before any write.
    EXPECT_EQ(page.loadState(),
              TaskViewLoadState::error(QStringLiteral("The task project is unavailable. Refresh and try again.")));
    // The listed task also keeps its empty assignees on the server.
    EXPECT_EQ(storedTask(listed.id)->assigneeIds.value_or(QList<QUuid>()), QList<QUuid>());
}

TEST_F(TasksViewModelRowsTest, ADuplicateIsShownRightBelowItsSource)
{
    const TaskItem source = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("source"));
    TasksViewModel &page = makePage(maya, std::nullopt);

    const TaskDuplicationOutcome outcome =
        zelvor::testing::run(page.duplicateTask(source, marker + QStringLiteral(" copy")));

    ASSERT_TRUE(outcome.createdRow());
    const QList<QUuid> ids = listedIds(page);
    // Placed in the flat listing at the source's index plus one, directly below it.
    EXPECT_EQ(ids.indexOf(outcome.createdRow()->task.id), ids.indexOf(source.id) + 1);
    // The duplicate also goes into the store, not only onto the page.
    EXPECT_TRUE(maya.store->state().activeTasks.containsKey(outcome.createdRow()->task.id));
}

TEST_F(TasksViewModelRowsTest, ThePickedTasksTakeAPersonOnAndOffTogether)
{
    const TaskItem first = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("first"));
    const TaskItem second = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("second"));
    TasksViewModel &page = makePage(maya, std::nullopt);

    page.enterSelectMode();
    page.togglePicked(first.id);
    page.togglePicked(second.id);
    EXPECT_EQ(page.selectedIdSet(), (QSet<QUuid>{first.id, second.id}));
    zelvor::testing::run(page.bulkAssign(page.tasksWithIds(page.selectedIdSet()), {DemoBackend::theo}));
    // Polls the server until the second pick carries the new assignee, then reads the first from
    // the page.
    ASSERT_TRUE(zelvor::testing::waitUntil([&] {
        return storedTask(second.id)->assigneeIds.value_or(QList<QUuid>()) == QList<QUuid>{DemoBackend::theo};
    }));
    EXPECT_EQ(page.taskWithId(first.id)->assigneeIds, QList<QUuid>{DemoBackend::theo});
    // The same picks are still selected, so the unassign covers both tasks.
    zelvor::testing::run(page.bulkUnassign(page.tasksWithIds(page.selectedIdSet()), {DemoBackend::theo}));
    ASSERT_TRUE(zelvor::testing::waitUntil(
        [&] { return storedTask(first.id)->assigneeIds.value_or(QList<QUuid>()).isEmpty(); }));
}

TEST_F(TasksViewModelRowsTest, APingReachesTheOtherAssigneesOnlyAndIsLogged)
{
    const TaskItem shared =
        createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("ping"), {DemoBackend::maya, DemoBackend::theo});
    const TaskItem own = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("mine"), {DemoBackend::maya});
    TasksViewModel &page = makePage(maya, std::nullopt);
    // The people a ping names come from the directory, which the store's load activates.
    ASSERT_TRUE(QTest::qWaitFor([&] { return maya.directory.currentUserProfile().has_value(); }, 10'000));
    auto admin = DemoBackend::service();
    const auto pingsFor = [&](const QUuid &person) {
        auto query = admin->from(QStringLiteral("notifications"));
        // Counts notification rows whose message contains `marker` anywhere, so notifications from
        // other tests are not counted.
        query.select().eq(QStringLiteral("user_id"), person).like(QStringLiteral("message"), u'*' + marker + u'*');
        return zelvor::testing::run(admin->rest().execute(query)).body.toJson().size();
    };

    // `sent(1)`: one recipient, theo, and none for the sender.
    EXPECT_EQ(zelvor::testing::run(page.pingAssignees(shared)), PingOutcome::sent(1));
    EXPECT_EQ(pingsFor(DemoBackend::theo), 1u);
    EXPECT_EQ(pingsFor(DemoBackend::maya), 0u);
    EXPECT_EQ(activityActions(shared.id, 1), QStringList{QStringLiteral("pinged assignees on")});

    // Nobody but the sender: nothing is sent or logged.
    EXPECT_EQ(zelvor::testing::run(page.pingAssignees(own)), PingOutcome::nobodyElseAssigned());
    EXPECT_TRUE(activityActions(own.id, 0).isEmpty());
    // TearDown clears only tasks and activity rows, so this test removes its own notifications.
    zelvor::testing::run(admin->from(QStringLiteral("notifications"))
                             .remove()
                             .like(QStringLiteral("message"), u'*' + marker + u'*')
                             .execute());
}

TEST_F(TasksViewModelRowsTest, BulkPriorityMarksEveryPickedTaskAndEndsSelectMode)
{
    const TaskItem first = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("first"));
    const TaskItem second = createTask(maya, DemoBackend::websiteRelaunch, QStringLiteral("second"));
    TasksViewModel &page = makePage(maya, std::nullopt);
    page.enterSelectMode();
    page.togglePicked(first.id);
    page.togglePicked(second.id);

    // Both tasks in one bulk call, taken from the picks in list order.
    zelvor::testing::run(page.markTasksPriority(page.tasksWithIds(page.selectedIdSet())));

    EXPECT_FALSE(page.isSelectMode());
    EXPECT_TRUE(page.selectedIdSet().isEmpty());
    for (const TaskItem &task : {first, second}) {
        EXPECT_TRUE(storedTask(task.id)->isPriority.value_or(false));
        EXPECT_TRUE(page.taskWithId(task.id)->isPriority.value_or(false));
    }
    // A bulk write that succeeds fully needs no reload and leaves the page loaded.
    EXPECT_EQ(page.forcedLoadCount(), 0);
    EXPECT_TRUE(page.loadState().is(TaskViewLoadState::Kind::loaded));
}

// The bulk assign popover offers, for picks from several projects, only the people every one of
// those projects lets the member assign: Jonas belongs to Website Relaunch but not to Mobile App.
TEST_F(TasksViewModelRowsTest, PicksFromTwoProjectsOfferOnlyPeopleAssignableInBoth)
{
    TaskPageSession &member = theo();
    member.loadWorkspace();
    const TaskItem website = createTask(member, DemoBackend::websiteRelaunch, QStringLiteral("website"));
    const TaskItem mobile = createTask(member, DemoBackend::mobileApp, QStringLiteral("mobile"));
    TasksViewModel &page = makePage(member, std::nullopt);
    // Collects only ids, because the check is about which people are offered and not their order.
    const auto offered = [&page] {
        QSet<QUuid> ids;
        for (const Profile &profile : page.pickedAssigneeChoices())
            ids.insert(profile.id);
        return ids;
    };

    page.enterSelectMode();
    // The choices are empty until something is picked.
    EXPECT_TRUE(offered().isEmpty()) << "nothing picked yet";
    page.togglePicked(website.id);
    // Polled, because the choices for the picked project can arrive after the pick.
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return offered().contains(DemoBackend::jonas); }));
    page.togglePicked(mobile.id);
    // With picks from both projects, only people assignable in each project stay on offer.
    const QSet<QUuid> inBoth = offered();
    EXPECT_FALSE(inBoth.contains(DemoBackend::jonas));
    for (const QUuid &person : {DemoBackend::maya, DemoBackend::theo, DemoBackend::priya})
        EXPECT_TRUE(inBoth.contains(person));
}
