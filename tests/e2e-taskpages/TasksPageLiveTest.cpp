/*
 * Runs the Mac Tasks page end to end in a real QQuickWindow against the demo backend. Maya's
 * session shows the page, and Theo's changes reach it through realtime. The tests check the listed
 * titles, that an expanded row stays expanded, that rows in view keep their place when the list
 * regroups, and that a reopened page restores its scroll offset. Helpers find items by objectName,
 * read row positions through ListView's invokable methods and wait for a drawn frame before
 * reading geometry. ThisWeekOnScreen builds the QML view and hands it a page, and TearDown deletes
 * the backend rows tagged with the test's marker.
 */
#include "viewmodels-tasks/TaskPageSession.h"

#include "design/QmlEngineServices.h"
#include "design/ZelvorQmlModule.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "support/QtTestApp.h"
#include "support/TasksPageFixtureFactory.h"
#include "ui/scroll/MacScrollMemory.h"
#include "ui/scroll/MacScrollOffsetRestorer.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksPage.h"
#include "ui/taskpages/MacTasksPageHost.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

using zelvor::testing::DemoBackend;

namespace {

// A change on screen alone; a loaded machine can hold the event loop for seconds.
constexpr int screenTimeoutMs = 15000;

// The list places its rows when the window polishes it for a frame: positions are read after the
// next frame is drawn. Counted on this thread, whichever thread draws.
bool drawNextFrame(QQuickWindow &window)
{
    // Set from the frameSwapped handler and polled by qWaitFor on this thread.
    bool drawn = false;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    window.update();
    const bool done = QTest::qWaitFor([&drawn] { return drawn; }, screenTimeoutMs);
    // The lambda captures a local by reference, so it is disconnected before returning; later
    // frames must not write to a dead variable.
    QObject::disconnect(counting);
    return done;
}

// Depth-first and parent before children, so the first match in that order wins; root must not be
// null.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QStringList listedTitles(MacTasksPage &page)
{
    QStringList titles;
    const MacTasksListModel &items = *page.items();
    // Headings and other non-task rows are skipped, so only task titles are compared.
    for (int row = 0; row < items.count(); ++row) {
        const QModelIndex index = items.index(row);
        if (index.data(MacTasksListModel::kindRole).toString() == QStringLiteral("task"))
            titles.append(index.data(MacTasksListModel::titleRole).toString());
    }
    return titles;
}

// The row at the top of the list's viewport: its item id and how far below the viewport's top
// edge it starts.
std::pair<QString, double> rowAtTop(QQuickItem *list, MacTasksPage &page)
{
    const double contentY = list->property("contentY").toDouble();
    int row = -1;
    // indexAt takes content coordinates, so x 0 and y contentY hit the row at the viewport's top
    // edge.
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 0), Q_ARG(qreal, contentY));
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    // With no row or no delegate there, it returns an empty id and 0, which callers reject through
    // the id.
    if (row < 0 || !item)
        return {};
    // A delegate's y is in content coordinates, so subtracting contentY gives its offset from the
    // viewport top. The offset is negative when the row is partly scrolled above.
    return {page.items()->items()[row].id, item->y() - contentY};
}

double topOfItem(QQuickItem *list, MacTasksPage &page, const QString &itemId)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                              Q_ARG(int, page.items()->rowOf(itemId)));
    // -1e9 stands for "no delegate", far enough from any real offset that EXPECT_NEAR fails.
    return item ? item->y() - list->property("contentY").toDouble() : -1e9;
}

// Maya's This Week page in a window of the given size, as the application shows it, with every
// QML warning it raises; page is null, and problem says why, when the view could not be made.
// Destroyed before the session it reads.
struct ThisWeekOnScreen {
    // defaults and memory rely on the declaration order below: folder is built before defaults,
    // and defaults before memory. The presentation memory therefore lives in a temporary file, and
    // nothing carries over between tests.
    ThisWeekOnScreen(TaskPageSession &maya, QSize size)
        : defaults(folder.filePath(QStringLiteral("defaults.conf"))), memory(defaults)
    {
        zelvor_qml_module::prepareEngine(engine);
        // Gathers every warning the engine reports while the view lives, for the tests to require
        // none.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &warning : list)
                warnings.append(warning.toString());
        });
        // The size is put into the inline QML source; the empty URL means the source has no file
        // location.
        component.setData(QStringLiteral("import QtQuick\nimport Zelvor\nMacTasksView { width: %1; height: %2 }")
                              .arg(size.width())
                              .arg(size.height())
                              .toUtf8(),
                          QUrl());
        object.reset(component.create());
        view = qobject_cast<QQuickItem *>(object.get());
        // view is null if creation failed or the root is not a QQuickItem, and problem then
        // carries the component's errors.
        if (!view) {
            problem = component.errorString();
            return;
        }
        window.resize(size);
        view->setParentItem(window.contentItem());
        window.show();

        // The host is found among the view's QObject children; the page is given to it only after
        // the view is in the shown window.
        auto *host = view->findChild<MacTasksPageHost *>();
        if (!host) {
            problem = QStringLiteral("the view has no page host");
            return;
        }
        MacTasksPage::Parts parts;
        parts.userId = maya.userId;
        parts.filter = SmartFilter::thisWeek;
        // The view model is made for This Week from Maya's own store, user and environment, so the
        // page shows what her session holds.
        parts.model =
            TaskViewModelFactories::makeTasksViewModel(*maya.store, parts.filter, maya.userId, maya.environment());
        parts.store = maya.store;
        parts.directory = &maya.directory;
        parts.memory = &memory;
        // The host takes ownership of the page; page below is only a pointer into it.
        host->adopt(std::make_unique<MacTasksPage>(std::move(parts)));
        page = host->page();
    }

    // Declared first, so it is destroyed last, after the component and the object it created.
    QQmlEngine engine;
    QStringList warnings;
    QQmlComponent component{&engine};
    std::unique_ptr<QObject> object;
    QQuickItem *view = nullptr;
    QQuickWindow window;
    QTemporaryDir folder;
    zelvor::settings::UserDefaults defaults;
    MacTaskPagePresentationMemory memory;
    MacTasksPage *page = nullptr;
    QString problem;
};

} // namespace

// Maya's This Week page on screen: her task due today is listed under Today, expands in place,
// and Theo's rename of it reaches the open page without a reload.
class TasksPageLiveTest : public ::testing::Test {
protected:
    // One GUI application serves every test in the suite.
    static void SetUpTestSuite() { ensureQtGuiApp(); }

    // Deletes, through the admin service, the activity entries and tasks whose names begin with
    // this test's marker. Rows from other runs and real data are left alone.
    void TearDown() override
    {
        auto admin = DemoBackend::service();
        zelvor::testing::run(admin->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), marker + u'*')
                                 .execute());
        zelvor::testing::run(
            admin->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), marker + u'*').execute());
    }

    // A prefix of eight characters from a fresh UUID, so each test's rows are told apart from
    // other runs' rows.
    const QString marker =
        QStringLiteral("e2e-tasks-page-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
};

TEST_F(TasksPageLiveTest, AnExpandedRowFollowsAnotherMembersChange)
{
    TaskPageSession maya(QStringLiteral("maya"), DemoBackend::maya);
    // Realtime is followed before the workspace loads.
    maya.followRealtime();
    maya.loadWorkspace();
    const Timestamp dueToday = CalendarContext::system().now();
    const TaskItem task = zelvor::testing::run(maya.tasks.createTask(marker + QStringLiteral(" draft"),
                                                                     maya.project(DemoBackend::websiteRelaunch), {}, 0,
                                                                     dueToday, std::nullopt, std::nullopt));
    // Puts the created task into Maya's store directly rather than waiting for it to arrive by
    // realtime.
    maya.store->upsertTask(task);

    ThisWeekOnScreen shown(maya, QSize{1000, 760});
    ASSERT_TRUE(shown.page) << shown.problem.toStdString();
    MacTasksPage &page = *shown.page;
    page.appear();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return listedTitles(page).contains(task.title); }, TaskPageSession::eventTimeoutMs));
    EXPECT_EQ(page.title(), SmartFilter(SmartFilter::thisWeek).title());
    // "b:today" is the row id of the Today bucket; rowOf gives a negative row when no such row
    // exists.
    EXPECT_TRUE(page.items()->rowOf(QStringLiteral("b:today")) >= 0) << "due today: under Today";
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem(shown.view, QStringLiteral("tasksPage.list"))->isVisible(); }));

    // Rows are keyed by the task's id in upper-case text.
    page.tapRow(UuidText::upper(task.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItem(shown.view, QStringLiteral("expandedTaskSlot")) != nullptr; },
                                screenTimeoutMs));

    // A second session, signed in as another member, makes the change from outside Maya's page.
    TaskPageSession theo(QStringLiteral("theo"), DemoBackend::theo);
    const QString renamed = marker + QStringLiteral(" final");
    zelvor::testing::run(theo.tasks.renameTask(task.id, renamed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedTitles(page).contains(renamed); }, TaskPageSession::eventTimeoutMs));
    EXPECT_FALSE(listedTitles(page).contains(task.title));
    // The rename must keep the row expanded, and the expanded slot must still be in the view tree.
    EXPECT_TRUE(page.expansion().isExpanded(task.withProjectId(task.projectId))) << "the row stays expanded";
    EXPECT_NE(findItem(shown.view, QStringLiteral("expandedTaskSlot")), nullptr);
    // Checked at the end, so a warning from any step, including the live update, fails the test.
    EXPECT_TRUE(shown.warnings.isEmpty()) << shown.warnings.join(u'\n').toStdString();
    page.disappear();
}

// Maya's This Week page scrolled to its end: Theo moves the due time of a task in Today, which
// reorders the projects there (a reorder rebuilds the list's rows), and the rows she is reading
// stay where they were.
TEST_F(TasksPageLiveTest, ARegroupAboveLeavesTheVisibleRowsInPlace)
{
    TaskPageSession maya(QStringLiteral("maya"), DemoBackend::maya);
    maya.followRealtime();
    maya.loadWorkspace();
    const CalendarContext calendar = CalendarContext::system();
    const Timestamp today = calendar.startOfDay(calendar.now());
    // The task is due five days before the start of today. The assert below expects its project's
    // heading in Today to come before Website Relaunch's.
    const TaskItem task = zelvor::testing::run(
        maya.tasks.createTask(marker + QStringLiteral(" late"), maya.project(DemoBackend::mobileApp), {}, 0,
                              calendar.addDays(today, -5), std::nullopt, std::nullopt));
    maya.store->upsertTask(task);

    // The window is short enough that scrolling to the end takes Today out of view.
    ThisWeekOnScreen shown(maya, QSize{900, 360});
    ASSERT_TRUE(shown.page) << shown.problem.toStdString();
    MacTasksPage &page = *shown.page;
    page.appear();

    // Row id of a project's heading inside Today, in the form "b:today/p:<UUID>/heading".
    const auto todayHeading = [&](const QUuid &projectId) {
        return page.items()->rowOf(QStringLiteral("b:today/p:") + UuidText::upper(projectId)
                                   + QStringLiteral("/heading"));
    };
    QQuickItem *list = findItem(shown.view, QStringLiteral("tasksPage.list"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && listedTitles(page).contains(task.title); },
                                TaskPageSession::eventTimeoutMs));
    ASSERT_LT(todayHeading(DemoBackend::mobileApp), todayHeading(DemoBackend::websiteRelaunch));
    // Rows are placed only when a frame is polished, so a frame is drawn before the top row is
    // read.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(drawNextFrame(shown.window));
    const auto [anchorId, topBefore] = rowAtTop(list, page);
    ASSERT_FALSE(anchorId.isEmpty());
    ASSERT_FALSE(anchorId.startsWith(QStringLiteral("b:today"))) << "scrolled past Today";

    TaskPageSession theo(QStringLiteral("theo"), DemoBackend::theo);
    // Today's start plus 23 hours. 23 * 3600 * 1,000,000 is 82,800,000,000 microseconds, beyond 32
    // bits, so the arithmetic starts from a long long.
    const Timestamp tonight = today.addMicros(23LL * 3600 * Timestamp::microsPerSecond);
    zelvor::testing::run(theo.tasks.updateDueDate(task.id, tonight, std::nullopt));
    // Waiting for the headings to swap shows that the regroup has reached the list before
    // positions are compared again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return todayHeading(DemoBackend::websiteRelaunch) < todayHeading(DemoBackend::mobileApp); },
        TaskPageSession::eventTimeoutMs));
    ASSERT_TRUE(drawNextFrame(shown.window));
    // The anchor row may move by at most one pixel relative to the viewport top.
    EXPECT_NEAR(topOfItem(list, page, anchorId), topBefore, 1.0) << "the row in view did not move";
    EXPECT_TRUE(shown.warnings.isEmpty()) << shown.warnings.join(u'\n').toStdString();
    page.disappear();
}

// A Tasks page shown again opens where it was left: the list records its offset in the scroll
// memory and the next page for the same list restores it.
TEST(TasksPageScrollMemoryTest, APageShownAgainOpensWhereItWasLeft)
{
    MacScrollMemory scrollMemory([] { return 1.0; });
    TasksPageFixtureFactory pages(300, 4);
    RelativeTimeFormatter relativeTime(QLocale::system(), QTimeZone::systemTimeZone());
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    // The services are given to the engine before the component is created, so the view finds them
    // when it builds its page.
    QmlEngineServices::provide(engine, scrollMemory);
    QmlEngineServices::provide<TaskPageFactory>(engine, pages);
    QmlEngineServices::provide(engine, relativeTime);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Zelvor\nMacTasksView { width: 900; height: 500 }", QUrl());
    QQuickWindow window;
    window.resize(900, 500);
    window.show();
    // Each call makes a fresh view with the shared scroll memory and the fixture's user, places it
    // in the window and hands ownership back.
    const auto showPage = [&] {
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("scrollMemory"), QVariant::fromValue<QObject *>(&scrollMemory)},
             {QStringLiteral("userId"), UuidText::upper(TasksPageFixture::userId)}}));
        auto *view = qobject_cast<QQuickItem *>(object.get());
        if (view)
            view->setParentItem(window.contentItem());
        return object;
    };

    std::unique_ptr<QObject> first = showPage();
    ASSERT_TRUE(first) << component.errorString().toStdString();
    QQuickItem *list = findItem(qobject_cast<QQuickItem *>(first.get()), QStringLiteral("tasksPage.list"));
    // The content must be taller than 4000, so an offset 2400 past the origin in a view 500 high
    // is within range.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("contentHeight").toDouble() > 4000; }, screenTimeoutMs));
    // contentY is measured from originY, which need not be zero, so the target offset is added to
    // it.
    list->setProperty("contentY", list->property("originY").toDouble() + 2400);
    ASSERT_TRUE(drawNextFrame(window));
    const auto pageOf = [](QObject *view) { return qvariant_cast<MacTasksPage *>(view->property("page")); };
    const auto [topRow, topRowY] = rowAtTop(list, *pageOf(first.get()));
    ASSERT_FALSE(topRow.isEmpty());
    // The list must already have recorded an offset under "tasks:all" before its page is
    // destroyed.
    ASSERT_TRUE(scrollMemory.storedOffset(QStringLiteral("tasks:all")).has_value());
    // Destroying the first view leaves only the scroll memory to carry the offset to the second.
    first.reset();

    std::unique_ptr<QObject> second = showPage();
    QQuickItem *again = findItem(qobject_cast<QQuickItem *>(second.get()), QStringLiteral("tasksPage.list"));
    // The restore may span several frames; positions are read only once the memory says it is
    // done.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !scrollMemory.isRestoring(QStringLiteral("tasks:all")); }, screenTimeoutMs));
    ASSERT_TRUE(drawNextFrame(window));
    const auto [restoredRow, restoredRowY] = rowAtTop(again, *pageOf(second.get()));
    EXPECT_EQ(restoredRow, topRow) << "the same row at the top";
    EXPECT_NEAR(restoredRowY, topRowY, 1.0) << "as far scrolled into it";
    second.reset();
}
