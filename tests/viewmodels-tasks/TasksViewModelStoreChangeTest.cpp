// A store change reaching a task page row by row must leave the page exactly as a page built
// afresh from the same store: same groups, same rows in the same order, and the list model
// told of the change by id, never by a reset.

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// With i % 3 choosing the project, each of the three team projects gets 100 of these tasks and the
// fourth project gets none.
constexpr int taskCount = 300;

// A store restored for its owner from a cache payload (no backend is contacted): three team
// projects share the tasks, a fourth has none; some tasks are priority, assigned to the owner,
// due this week or completed this week.
class StoreChangeFixture {
public:
    // Members are built in declaration order, so owner and now already hold their values when
    // client, directory, realtime and notifications are constructed; the notifications lambda
    // captures this and reads owner each time it is called.
    StoreChangeFixture()
        : client(zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                           QUrl(QStringLiteral("http://127.0.0.1:9"))},
                 zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>()),
          directory(client), realtime(client, std::make_shared<zelvor::async::SystemTimerSource>()),
          notifications(client, [this] { return std::optional(owner); })
    {
        MacDataStoreServices services;
        // The store learns its user through this callback rather than a sign-in, so it must return
        // the same owner the payload is saved for.
        services.currentUserId = [this] { return std::optional<QUuid>(owner); };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacDataCachePayload payload;
        payload.ownerId = owner;
        payload.savedAt = now;
        // The fixture keeps its own copy of each project so the store changes can refer to a
        // project by index and id.
        for (const char *name : {"Alpha", "Beta", "Gamma", "Delta"}) {
            Project project;
            project.id = QUuid::createUuid();
            project.name = QString::fromLatin1(name);
            project.memberIds = QList<QUuid>{owner};
            payload.projects.append(project);
            projects.append(project);
        }
        for (int i = 0; i < taskCount; ++i) {
            TaskItem task;
            task.id = QUuid::createUuid();
            task.title = QStringLiteral("Task %1").arg(i);
            // Index 0 is Alpha, 1 Beta and 2 Gamma; Delta, index 3, stays empty until a change
            // moves a task into it.
            task.projectId = projects[i % 3].id;
            // Within a project positions rise with i, so Alpha holds 0, 3, 6 and so on, which
            // leaves room for fractional or negative positions to land between or before them.
            task.position = i;
            // Creation times start one day before now and step one second per index, so they keep
            // the index order.
            task.createdAt = now.addSeconds(-86'400 + i);
            // Every fourth task is priority: 0, 4, 8 and so on, 75 of the 300.
            task.isPriority = i % 4 == 0;
            // i % 3 == 1 is also the rule that puts a task in Beta, so the tasks assigned to the
            // owner are exactly Beta's tasks.
            task.assigneeIds = i % 3 == 1 ? QList<QUuid>{owner} : QList<QUuid>{};
            // Every fifth task gets a due time 0 to 47 hours after now; for example i = 50 gives
            // 50 % 48 = 2, two hours ahead.
            if (i % 5 == 0)
                task.dueDate = now.addSeconds(3600 * (i % 48));
            tasks.append(task);
        }
        payload.activeTasks = tasks;
        // The completed task is a copy of task 7 under a new id, so it appears only among the
        // recently completed tasks and never collides with an active one.
        TaskItem done = tasks[7];
        done.id = QUuid::createUuid();
        done.isCompleted = true;
        done.completedAt = now.addSeconds(-60);
        payload.recentlyCompletedTasks = QList<TaskItem>{done};
        // The page and the store changes below both depend on the store already holding this
        // payload.
        store->hydrateFromDisk(payload);
    }

    // The environment holds raw pointers to fixture members, so every page built from it must be
    // destroyed before the fixture.
    TaskPageEnvironment environment()
    {
        TaskPageEnvironment environment;
        environment.client = &client;
        environment.directory = &directory;
        environment.realtime = &realtime;
        environment.notifications = &notifications;
        environment.currentUserId = [this] { return std::optional(owner); };
        environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        return environment;
    }

    // Calling this again after a change yields the reference page that the updated one is compared
    // against.
    std::unique_ptr<TasksViewModel> makePage(std::optional<SmartFilter> filter, bool assignedOnly)
    {
        auto page = TaskViewModelFactories::makeTasksViewModel(*store, filter, owner, environment());
        page->setShowAssignedOnly(assignedOnly);
        return page;
    }

    // Declared ahead of the services so their constructors see a set owner.
    const QUuid owner = QUuid::createUuid();
    const Timestamp now = SystemClock().now();
    zelvor::backend::BackendClient client;
    DirectoryStore directory;
    TasksRealtimeService realtime;
    NotificationAPIService notifications;
    std::unique_ptr<MacDataStore> store;
    QList<Project> projects;
    QList<TaskItem> tasks;
};

// The name only labels the failure trace; apply changes the fixture's store in place.
struct StoreChange {
    const char *name;
    std::function<void(StoreChangeFixture &)> apply;
};

// A function-local static, so the list is built once and shared by every run of the test.
const QList<StoreChange> &storeChanges()
{
    static const QList<StoreChange> changes{
        {"renamed",
         [](StoreChangeFixture &f) {
             // Task 10 sits in Beta, is assigned to the owner and is due, so the rename reaches
             // all four page kinds.
             TaskItem task = f.tasks[10];
             task.title = QStringLiteral("Renamed");
             f.store->upsertTask(task);
         }},
        {"moved to the top of its project",
         [](StoreChangeFixture &f) {
             // Task 250 is in Beta; position -1 is below every position there, the lowest being 1.
             TaskItem task = f.tasks[250];
             task.position = -1;
             f.store->upsertTask(task);
         }},
        {"moved to another project",
         [](StoreChangeFixture &f) {
             // Task 40 moves from Beta to Gamma, and the earlier project id is passed so the store
             // knows where it came from.
             TaskItem task = f.tasks[40];
             const QUuid earlier = task.projectId;
             task.projectId = f.projects[2].id;
             f.store->upsertMovedTask(task, earlier);
         }},
        {"moved to another project by a plain upsert",
         [](StoreChangeFixture &f) {
             // Task 42 moves from Alpha to Gamma without the earlier project id being given.
             TaskItem task = f.tasks[42];
             task.projectId = f.projects[2].id;
             f.store->upsertTask(task);
         }},
        {"into the project that had none",
         [](StoreChangeFixture &f) {
             // Task 41 leaves Gamma for Delta, which had no tasks until now.
             TaskItem task = f.tasks[41];
             const QUuid earlier = task.projectId;
             task.projectId = f.projects[3].id;
             f.store->upsertMovedTask(task, earlier);
         }},
        {"completed",
         [](StoreChangeFixture &f) {
             // Task 25 is a Beta task, so it also sits on the assigned-only page when it is
             // completed.
             TaskItem task = f.tasks[25];
             task.isCompleted = true;
             task.completedAt = f.now;
             f.store->upsertTask(task);
         }},
        {"deleted", [](StoreChangeFixture &f) { f.store->removeTasks({f.tasks[120].id}); }},
        {"created",
         [](StoreChangeFixture &f) {
             // A new id on a copy of task 60 puts a new Alpha task at 60.5, between the existing
             // positions 60 and 63.
             TaskItem task = f.tasks[60];
             task.id = QUuid::createUuid();
             task.title = QStringLiteral("New");
             task.position = 60.5;
             f.store->upsertTask(task);
         }},
        {"made priority, assigned and due",
         [](StoreChangeFixture &f) {
             // Task 33 is in Alpha and starts neither priority, assigned nor due; all three flip
             // at once, with the due time ten minutes ahead.
             TaskItem task = f.tasks[33];
             task.isPriority = true;
             task.assigneeIds = QList<QUuid>{f.owner};
             task.dueDate = f.now.addSeconds(600);
             f.store->upsertTask(task);
         }},
        {"no longer priority, assigned or due",
         [](StoreChangeFixture &f) {
             // Task 40 starts priority, assigned and due, and all three are cleared; each run
             // builds a new fixture, so reusing the task from the move case does not carry that
             // move over.
             TaskItem task = f.tasks[40];
             task.isPriority = false;
             task.assigneeIds = QList<QUuid>{};
             task.dueDate.reset();
             f.store->upsertTask(task);
         }},
        {"two changes in a row",
         [](StoreChangeFixture &f) {
             // Two store writes back to back: task 3 (Alpha) is renamed and task 4 (Beta) is
             // removed, so the page has to handle a rename followed by a removal.
             TaskItem first = f.tasks[3];
             first.title = QStringLiteral("First");
             f.store->upsertTask(first);
             f.store->removeTasks({f.tasks[4].id});
         }},
    };
    return changes;
}

struct PageKind {
    const char *name;
    std::optional<SmartFilter> filter;
    bool assignedOnly;
};

// Four page kinds crossed with eleven changes give 44 runs, each with its own fixture.
const QList<PageKind> pageKinds{
    {"all tasks", std::nullopt, false},
    {"all tasks, assigned only", std::nullopt, true},
    {"important", SmartFilter::important, false},
    {"this week", SmartFilter::thisWeek, false},
};

TEST(TasksViewModelStoreChangeTest, AChangeAppliedRowByRowGivesThePageARebuildGives)
{
    ensureQtApp();
    for (const PageKind &kind : pageKinds) {
        for (const StoreChange &change : storeChanges()) {
            SCOPED_TRACE(std::string(kind.name) + ": " + change.name);
            // Task and project ids are new for every fixture, so no run can see another run's
            // changes.
            StoreChangeFixture fixture;
            const auto page = fixture.makePage(kind.filter, kind.assignedOnly);
            // An empty page would make the comparison below pass trivially.
            ASSERT_GT(page->rows()->rowCount(), 0);
            // Fatal mode stops the test at the first inconsistent signal the list model emits
            // while the change is applied.
            QAbstractItemModelTester tester(page->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
            MacStoreRevisionHydrator hydrator(*fixture.store, *page);
            // The page is shown before the change, so the hydrator delivers the change as a store
            // revision rather than a fresh build.
            hydrator.pageAppeared();
            // The spy is attached only after pageAppeared, so any reset from the page's first
            // appearance is not counted.
            QSignalSpy resets(page->rows(), &QAbstractItemModel::modelReset);

            change.apply(fixture);

            // Built from the changed store, this page is the expected result for both the groups
            // and the rows.
            const auto rebuilt = fixture.makePage(kind.filter, kind.assignedOnly);
            EXPECT_EQ(page->groups(), rebuilt->groups());
            EXPECT_EQ(page->rows()->rows(), rebuilt->rows()->rows());
            EXPECT_EQ(resets.count(), 0);
        }
    }
}

TEST(TasksViewModelStoreChangeTest, ARenameReachesTheListAsThatOneRowChanging)
{
    ensureQtApp();
    StoreChangeFixture fixture;
    const auto page = fixture.makePage(std::nullopt, false);
    MacStoreRevisionHydrator hydrator(*fixture.store, *page);
    hydrator.pageAppeared();
    QSignalSpy changed(page->rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(page->rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(page->rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(page->rows(), &QAbstractItemModel::rowsMoved);

    // Task 123 is in Alpha and keeps its position, so the rename should neither move nor re-sort
    // the row.
    TaskItem task = fixture.tasks[123];
    task.title = QStringLiteral("Renamed by a colleague");
    fixture.store->upsertTask(task);

    ASSERT_EQ(changed.count(), 1);
    // The row is looked up by id after the change; the task's id is the same before and after.
    const int row = page->rows()->rowOf(task.id);
    // The changed range must begin and end on that single row.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), row);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), row);
    EXPECT_EQ(inserted.count() + removed.count() + moved.count(), 0);
    EXPECT_EQ(page->rows()->rows()[row].task.title, task.title);
}

} // namespace
