/*
 * Runs NotificationsViewModel against the demo backend, reached through a TcpRelay that a test can
 * tell to refuse chosen requests. SetUp inserts three notifications of the test's own and loads
 * the workspace of the session's user. It builds the model with the store's factory, watches the
 * model's rows with a fatal QAbstractItemModelTester, and attaches a MacStoreRevisionHydrator so
 * store changes reach the model; TearDown deletes the inserted rows and restores the seeded read
 * flags. The tests cover what the model opens on and how it finds a notification's project, and
 * that refused mark-read and mark-all writes undo only their own changes while keeping arrivals.
 * They also check that successful writes are stored and that a store revision redraws only the
 * rows it changed.
 */
#include "support/QtTestApp.h"
#include "support/TcpRelay.h"
#include "viewmodels-tasks/TaskPageSession.h"

#include "platform/foundation/SystemClock.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/notifications/NotificationsViewModelFactory.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;
using zelvor::testing::TcpRelay;

namespace {

// Built only in memory with a fresh id and the current system time and never written to the
// backend; tests hand it to the store or ask the model about it.
AppNotification notificationFor(const QUuid &user, const QString &message, bool read)
{
    AppNotification notification;
    notification.id = QUuid::createUuid();
    notification.userId = user;
    notification.message = message;
    notification.read = read;
    notification.createdAt = SystemClock().now();
    return notification;
}

// A set, so comparisons ignore order and each id counts once.
QSet<QUuid> unreadIds(const QList<AppNotification> &notifications)
{
    QSet<QUuid> ids;
    for (const AppNotification &notification : notifications) {
        if (!notification.read)
            ids.insert(notification.id);
    }
    return ids;
}

} // namespace

// Maya's loaded workspace, through a relay that can refuse the notification writes, and a
// notifications model made by the store's factory and kept current by the store's revision.
class NotificationsViewModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    void SetUp() override
    {
        // Notifications of this test's own, two unread and one read: other tests on the same
        // backend mark Maya's seeded ones read, so the seed's read marks cannot be relied on.
        auto admin = DemoBackend::service();
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int i = 0; i < 3; ++i) {
            const QUuid id = QUuid::createUuid();
            own.append(id);
            // Only the third row (i == 2) is marked read, leaving two unread and one read.
            rows.push_back({{"id", id.toString(QUuid::WithoutBraces).toStdString()},
                            {"user_id", DemoBackend::maya.toString(QUuid::WithoutBraces).toStdString()},
                            {"message", "a notification of this test"},
                            {"read", i == 2}});
        }
        // Run to completion before the workspace loads, so the loaded store already holds these
        // rows.
        zelvor::testing::run(admin->from(QStringLiteral("notifications")).insert(rows).execute());
        maya.loadWorkspace();
        // Built after loading so the model opens on the store's current notifications.
        model = NotificationsViewModelFactory::make(*maya.store, maya.userId, maya.environment());
        // Fatal mode aborts the test at the first breach of the item-model contract during any
        // later change to the rows.
        tester = std::make_unique<QAbstractItemModelTester>(model->rows(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        hydrator = std::make_unique<MacStoreRevisionHydrator>(*maya.store, *model);
        // After this call the tests expect store changes, such as those made by deliver and
        // applyNotifications, to show up in the model.
        hydrator->pageAppeared();
    }

    void TearDown() override
    {
        auto admin = DemoBackend::service();
        // Removes this test's rows one id at a time, since the next test inserts its own.
        for (const QUuid &id : own)
            zelvor::testing::run(
                admin->from(QStringLiteral("notifications")).remove().eq(QStringLiteral("id"), id).execute());
        // The seed's read marks come back for the next test.
        for (const AppNotification &notification : seeded) {
            // Writes back each seeded notification's read flag, undoing marks the test made.
            zelvor::testing::run(admin->from(QStringLiteral("notifications"))
                                     .update({{"read", notification.read}})
                                     .eq(QStringLiteral("id"), notification.id)
                                     .execute());
        }
    }

    // A copy of the store's list as it stands at the time of the call.
    QList<AppNotification> storeList() const { return maya.store->state().notifications; }

    // Puts `arrival` at the top of the store's list, as a realtime delivery would.
    void deliver(const AppNotification &arrival)
    {
        QList<AppNotification> list = storeList();
        list.prepend(arrival);
        // Replaces the store's whole list with the previous one plus the arrival; every delivery
        // in these tests reaches the model this way.
        maya.store->applyNotifications(list, maya.userId);
    }

    QList<QUuid> own;
    // Members are built in declaration order: the relay exists before the session that connects
    // through its url, and seeded is read from the session's store once the session exists but
    // before SetUp inserts this test's rows.
    TcpRelay relay{DemoBackend::url()};
    TaskPageSession maya{QStringLiteral("maya"), DemoBackend::maya, relay.url()};
    const QList<AppNotification> seeded = storeList();
    std::unique_ptr<NotificationsViewModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<MacStoreRevisionHydrator> hydrator;
};

TEST_F(NotificationsViewModelTest, OpensOnTheStoresNotificationsWithTheirProjects)
{
    ASSERT_FALSE(storeList().isEmpty());
    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::loaded));
    EXPECT_EQ(model->notifications(), storeList());
    EXPECT_EQ(model->rows()->count(), storeList().size());
    EXPECT_EQ(model->unreadCount(), unreadIds(storeList()).size());

    // The store's first active task, whose project the model is expected to resolve.
    const TaskItem task = maya.store->state().activeTasks.at(0);
    AppNotification byTask = notificationFor(maya.userId, QStringLiteral("about a task"), false);
    byTask.taskId = task.id;
    // The copy keeps the task id; only the project id is replaced, with a fresh one that no
    // project has.
    AppNotification unknownProject = byTask;
    unknownProject.projectId = QUuid::createUuid();
    AppNotification byProject = notificationFor(maya.userId, QStringLiteral("about a project"), false);
    byProject.projectId = DemoBackend::marketing;
    const AppNotification aboutNothing = notificationFor(maya.userId, QStringLiteral("from the system"), true);

    ASSERT_TRUE(model->project(byTask));
    EXPECT_EQ(model->project(byTask)->id, task.projectId);
    // A project the model does not know is not replaced by the task's.
    EXPECT_FALSE(model->project(unknownProject));
    ASSERT_TRUE(model->project(byProject));
    EXPECT_EQ(model->project(byProject)->id, DemoBackend::marketing);
    // It names neither a task nor a project, so there is nothing to resolve.
    EXPECT_FALSE(model->project(aboutNothing));
}

TEST_F(NotificationsViewModelTest, ARefusedMarkReadUndoesItsOwnRowAndKeepsWhatArrivedMeanwhile)
{
    // Unknown to the backend, so no row changes and the write is refused.
    const AppNotification ghost = notificationFor(maya.userId, QStringLiteral("ghost"), false);
    // Delivered first so that the model has a row to mark.
    deliver(ghost);
    const int unreadBefore = model->unreadCount();

    // The task has not been run yet, but the row already reads as read below: the change is
    // applied before the write is awaited.
    QCoro::Task<> mark = model->markRead(ghost.id, true);
    EXPECT_TRUE(model->notificationWithId(ghost.id)->read);
    EXPECT_EQ(model->unreadCount(), unreadBefore - 1);
    EXPECT_EQ(storeList(), model->notifications());
    const AppNotification arrival = notificationFor(maya.userId, QStringLiteral("arrived meanwhile"), false);
    // Arrives while the write is still pending; running the task afterwards lets the refusal come
    // back.
    deliver(arrival);
    zelvor::testing::run(std::move(mark));

    EXPECT_FALSE(model->notificationWithId(ghost.id)->read);
    ASSERT_TRUE(model->notificationWithId(arrival.id));
    EXPECT_FALSE(model->notificationWithId(arrival.id)->read);
    // The ghost is unread again and the arrival is added, so the count is one above its value
    // before the mark: the undo restored a single row and kept the newer list.
    EXPECT_EQ(model->unreadCount(), unreadBefore + 1);
    EXPECT_EQ(storeList(), model->notifications());
    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::error));
    EXPECT_FALSE(model->loadState().message.isEmpty());
}

TEST_F(NotificationsViewModelTest, ARefusedMarkAllPutsBackOnlyWhatWasUnreadAtItsStart)
{
    const QSet<QUuid> unreadAtStart = unreadIds(storeList());
    ASSERT_FALSE(unreadAtStart.isEmpty());
    // There must be at least one read notification, so the test can show that the undo does not
    // turn it unread.
    ASSERT_NE(unreadAtStart.size(), storeList().size()) << "the seed holds no read notification";
    // The relay refuses the notifications PATCH that carries mark-all, so the write fails at the
    // backend.
    relay.refuseRequestsWith("PATCH /rest/v1/notifications");

    QCoro::Task<> markAll = model->markAllRead();
    EXPECT_EQ(model->unreadCount(), 0);
    EXPECT_TRUE(unreadIds(storeList()).isEmpty());
    const AppNotification arrival = notificationFor(maya.userId, QStringLiteral("arrived meanwhile"), false);
    deliver(arrival);
    zelvor::testing::run(std::move(markAll));

    EXPECT_GE(relay.refusals(), 1);
    // The arrival was never part of the mark, so it stays unread next to the restored ids.
    EXPECT_EQ(unreadIds(model->notifications()), unreadAtStart + QSet<QUuid>{arrival.id});
    EXPECT_EQ(model->unreadCount(), unreadAtStart.size() + 1);
    EXPECT_EQ(storeList(), model->notifications());
    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::error));
}

TEST_F(NotificationsViewModelTest, MarkReadAndMarkAllReachTheBackend)
{
    const QSet<QUuid> unread = unreadIds(storeList());
    ASSERT_FALSE(unread.isEmpty());
    // Any unread id will do, since the set's order is unspecified.
    const QUuid first = *unread.cbegin();
    const auto reader = DemoBackend::signedIn(QStringLiteral("maya"));
    // A separately signed-in reader fetches from the backend, so these checks read the stored
    // state rather than the model's.
    NotificationRepository backend(*reader);
    const auto storedUnread = [&] {
        return unreadIds(zelvor::testing::run(backend.fetchNotifications(DemoBackend::maya)));
    };

    zelvor::testing::run(model->markRead(first, true));
    EXPECT_FALSE(storedUnread().contains(first));
    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::loaded));

    zelvor::testing::run(model->markAllRead());
    EXPECT_TRUE(storedUnread().isEmpty());
    EXPECT_EQ(model->unreadCount(), 0);
    EXPECT_TRUE(model->loadState().is(TaskViewLoadState::Kind::loaded));
}

// Another device read one notification: the store's list comes back with that flag changed, and
// its row alone redraws; a task's edit redraws none.
TEST_F(NotificationsViewModelTest, AStoreRevisionRedrawsOnlyTheRowsItChanged)
{
    // The connections are tied to scope, so they end when the test returns, before the fixture
    // tears the model down.
    QObject scope;
    int changed = 0;
    int insertedOrRemoved = 0;
    QObject::connect(model->rows(), &QAbstractItemModel::dataChanged, &scope,
                     [&](const QModelIndex &from, const QModelIndex &to) { changed += to.row() - from.row() + 1; });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model->rows(), signal, &scope, [&] { ++insertedOrRemoved; });
    // Updates must arrive as row changes; a reset fails the test.
    QObject::connect(model->rows(), &QAbstractItemModel::modelReset, &scope, [] { ADD_FAILURE() << "reset"; });
    const int unreadBefore = model->unreadCount();

    QList<AppNotification> list = storeList();
    // own[0] was inserted unread, so reading it elsewhere lowers the unread count by exactly one.
    const auto readElsewhere = std::find_if(list.begin(), list.end(), [&](const auto &n) { return n.id == own[0]; });
    ASSERT_NE(readElsewhere, list.end());
    readElsewhere->read = true;
    maya.store->applyNotifications(list, maya.userId);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(model->unreadCount(), unreadBefore - 1);
    EXPECT_TRUE(model->notificationWithId(own[0])->read);

    TaskItem edited = maya.store->state().activeTasks.at(0);
    edited.title += QStringLiteral(" edited");
    // This changes the store but not its notifications, so no row may change, arrive or leave.
    maya.store->upsertTask(edited);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(insertedOrRemoved, 0);
}
