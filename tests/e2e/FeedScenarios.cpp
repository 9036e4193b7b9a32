/*
 * Drives four end-to-end scenarios against the running app and the shared demo backend. Each one
 * seeds rows through the service client, signs in as the manager, works the Quick UI through
 * object names, and checks the app's store, the backend or both. Every title, message or target
 * name a run writes starts with m_name, so removeMarkedRows can delete them all by one prefix
 * pattern. Each scenario declares a local Removal guard whose destructor runs that cleanup on
 * every later return, pass or fail. Results are exit-style ints: 0 passes, and anything else is a
 * failure.
 */
#include "FeedScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/MacSession.h"
#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacProjectView.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QAbstractItemModel>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

using app_driver::appServices;
using app_driver::click;
using app_driver::findItem;
using app_driver::findItemIn;
using app_driver::findShown;
using app_driver::isShown;
using app_driver::screenTimeoutMs;
using app_driver::signInAs;
using app_driver::typeText;
using app_driver::waitFor;
using zelvor::testing::DemoBackend;

namespace {

using e2e::failed;

// Counts the notifications in the app's store whose read flag is clear; 0 is what mark all read
// must reach before the backend is checked.
int unreadCount()
{
    int unread = 0;
    for (const AppNotification &notification : appServices().store.state().notifications)
        unread += notification.read ? 0 : 1;
    return unread;
}

} // namespace

// m_name is "E2E " plus the first eight hex digits of a fresh uuid, for example "E2E 3f2a9c1b";
// two runs sharing the backend get different prefixes.
FeedScenarios::FeedScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window), m_name(QStringLiteral("E2E ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

// Must name the same four scenarios run dispatches on, because run treats any other name as
// search; callers check handles first.
bool FeedScenarios::handles(const QString &scenario)
{
    return scenario == u"notifications-bell" || scenario == u"activity-live" || scenario == u"search"
        || scenario == u"status-updates";
}

int FeedScenarios::run(const QString &scenario)
{
    if (scenario == u"notifications-bell")
        return notificationsBell();
    if (scenario == u"activity-live")
        return activityLive();
    if (scenario == u"status-updates")
        return statusUpdates();
    return search();
}

// Selects the surface in the shell, then waits up to screenTimeoutMs for the named page item to be
// shown; false on timeout.
bool FeedScenarios::openSurface(const QString &surfaceId, const QString &pageName)
{
    m_app.shell()->select(surfaceId);
    return waitFor([&] { return isShown(findItem(m_window, pageName)); }, screenTimeoutMs);
}

// Every test task goes into the demo website project, titled with the run prefix, for example "E2E
// 3f2a9c1b bell", so removeMarkedRows finds it.
QUuid FeedScenarios::insertTask(const QString &title)
{
    return demo_rows::insert(QStringLiteral("tasks"),
                             demo_rows::task(m_name + u' ' + title, DemoBackend::websiteRelaunch));
}

// Deletes this run's activity entries, notifications and tasks, each matched by the prefix
// followed by "*"; activity and notification rows are removed before the tasks they point at.
void FeedScenarios::removeMarkedRows()
{
    auto service = DemoBackend::service();
    const QString pattern = m_name + u'*';
    zelvor::testing::run(
        service->from(QStringLiteral("activity_log")).remove().like(QStringLiteral("target_name"), pattern).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("notifications")).remove().like(QStringLiteral("message"), pattern).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), pattern).execute());
}

// Seeds one task and three notifications about it for Maya, all with Theo as actor: one is opened
// from the bell, one is marked read from its row, and one is left unread.
int FeedScenarios::notificationsBell()
{
    const QUuid task = insertTask(QStringLiteral("bell"));
    // Addressed to Maya, the user whose unread notifications the backend check at the end filters
    // on; the message carries the run prefix for cleanup.
    const auto insertNotification = [&](const QString &message) {
        return demo_rows::insert(QStringLiteral("notifications"),
                                 Json{{"id", UuidText::lowerUtf8(QUuid::createUuid())},
                                      {"user_id", UuidText::lowerUtf8(DemoBackend::maya)},
                                      {"message", (m_name + u' ' + message).toStdString()},
                                      {"task_id", UuidText::lowerUtf8(task)},
                                      {"project_id", UuidText::lowerUtf8(DemoBackend::websiteRelaunch)},
                                      {"actor_id", UuidText::lowerUtf8(DemoBackend::theo)}});
    };
    const QUuid opened = insertNotification(QStringLiteral("asked about the bell"));
    // A second unread one of this run keeps "mark all read" offered after the first is opened and
    // the third marked read, whatever other programs sharing the backend have read meanwhile.
    const QUuid stillUnread = insertNotification(QStringLiteral("asked again"));
    const QUuid markedOne = insertNotification(QStringLiteral("asked once more"));
    // Declared after seeding; its destructor removes this run's rows on each return below, whether
    // the scenario passes or fails.
    struct Removal {
        FeedScenarios &scenario;
        ~Removal() { scenario.removeMarkedRows(); }
    } removal{*this};
    // A failed sign-in returns 1 directly, without a message from `failed`.
    if (!signInAs(m_window, QStringLiteral("pm")))
        return 1;

    QQuickItem *bell = nullptr;
    // The assignment inside the predicate keeps the found item so it can be clicked after the wait
    // ends.
    if (!waitFor([&] { return (bell = findShown(m_window, QStringLiteral("accountNotifications"))) != nullptr; }))
        return failed(QStringLiteral("the account header shows no bell"));
    click(m_window, bell);
    QQuickItem *row = nullptr;
    // This run's notifications are the newest: the popover lists them first.
    if (!waitFor([&] { return (row = findShown(m_window, QStringLiteral("popoverRow.") + UuidText::upper(opened))); }))
        return failed(QStringLiteral("the popover does not list the new notification"));
    click(m_window, row);
    // The shell must end up selecting the website project's surface, the project the notification
    // was seeded with.
    const QString projectSurface = MacSurface::project(DemoBackend::websiteRelaunch).id();
    if (!waitFor([&] { return m_app.shell()->selectionId() == projectSurface; }))
        return failed(QStringLiteral("opening the notification did not show its project"));
    // The page reveals the notification's task by opening its row.
    const auto revealsTask = [&] {
        QQuickItem *view = findItem(m_window, QStringLiteral("projectPage"));
        auto *page = view ? qobject_cast<MacProjectView *>(view->property("page").value<QObject *>()) : nullptr;
        if (!page)
            return false;
        for (const TaskItem &held : appServices().store.state().activeTasks) {
            if (held.id == task)
                return page->expansion().isExpanded(held);
        }
        return false;
    };
    if (!waitFor(revealsTask))
        return failed(QStringLiteral("opening the notification did not reveal its task"));

    if (!openSurface(QStringLiteral("notifications"), QStringLiteral("notificationsPage")))
        return failed(QStringLiteral("the Notifications page did not open"));
    // A nonzero code from the helper is returned unchanged.
    if (const int failure = markOneNotificationRead(markedOne, stillUnread))
        return failure;
    QQuickItem *markAll = nullptr;
    if (!waitFor([&] { return (markAll = findShown(m_window, QStringLiteral("notificationsPage.markAllRead"))); }))
        return failed(QStringLiteral("the page has no mark-all button"));
    // With stillUnread still unread, the button has to become enabled; a disabled button here
    // fails the run.
    if (!waitFor([&] { return markAll->isEnabled(); }))
        return failed(QStringLiteral("the mark-all button stays disabled with unread notifications"));
    click(m_window, markAll);
    QQuickItem *confirm = nullptr;
    if (!waitFor([&] { return (confirm = findShown(m_window, QStringLiteral("markAllReadAlert.confirm"))); }))
        return failed(QStringLiteral("mark all read asked no confirmation"));
    click(m_window, confirm);
    // The store reaching zero unread does not prove the write was saved, so the backend is queried
    // next.
    if (!waitFor([] { return unreadCount() == 0; }))
        return failed(QStringLiteral("mark all read left notifications unread in the store"));
    // Asks the backend for Maya's unread notification ids; an empty result means every one of them
    // is read, including the seed's.
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("notifications"));
    query.select(QStringLiteral("id"))
        .eq(QStringLiteral("user_id"), DemoBackend::maya)
        .eq(QStringLiteral("read"), false);
    if (!waitFor([&] { return zelvor::testing::run(service->rest().execute(query)).body.toJson().empty(); }))
        return failed(QStringLiteral("mark all read did not reach the backend"));
    // The seed's unread marks come back for the next run.
    return 0;
}

// Clicks the mark-read button inside the marked notification's row, then polls the backend for the
// read flags of both ids.
int FeedScenarios::markOneNotificationRead(const QUuid &marked, const QUuid &other)
{
    QQuickItem *button = nullptr;
    if (!waitFor([&] {
            QQuickItem *row = findShown(m_window, QStringLiteral("notificationRow.") + UuidText::upper(marked));
            // The button is searched only within the marked row, so a mark-read button of another
            // row cannot be clicked by mistake.
            button = row ? findItemIn(row, QStringLiteral("notificationRow.markRead")) : nullptr;
            return isShown(button);
        }))
        return failed(QStringLiteral("the unread notification's row shows no mark-read button"));
    click(m_window, button);
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("notifications"));
    query.select(QStringLiteral("id,read"))
        .in(QStringLiteral("id"), QList<zelvor::backend::FilterValue>{marked, other});
    QHash<QUuid, bool> readById;
    // The map is rebuilt on every poll, and polling stops once `marked` reads true; an id missing
    // from the reply reads false and keeps it polling.
    if (!waitFor([&] {
            readById.clear();
            for (const Json &row : zelvor::testing::run(service->rest().execute(query)).body.toJson())
                readById.insert(QUuid::fromString(QString::fromStdString(row.at("id").get<std::string>())),
                                row.at("read").get<bool>());
            return readById.value(marked);
        }))
        return failed(QStringLiteral("the row's mark-read button did not reach the backend"));
    // A missing `other` defaults to true and so also fails: the check needs it present and still
    // unread.
    if (readById.value(other, true))
        return failed(QStringLiteral("marking one notification read marked another one too"));
    return 0;
}

// While the manager watches the Activity page, Theo's own signed-in client inserts an activity
// entry; the scenario passes once the store holds that event and its row is shown.
int FeedScenarios::activityLive()
{
    struct Removal {
        FeedScenarios &scenario;
        ~Removal() { scenario.removeMarkedRows(); }
    } removal{*this};
    // A failed sign-in and a page that does not open both report the same message.
    if (!signInAs(m_window, QStringLiteral("pm"))
        || !openSurface(QStringLiteral("activity"), QStringLiteral("activityPage")))
        return failed(QStringLiteral("the Activity page did not open"));
    const QUuid task = insertTask(QStringLiteral("from Theo"));
    // Theo's client rather than the service one, so the change is made from another member's
    // session.
    const auto theo = DemoBackend::signedIn(QStringLiteral("theo"));
    Json row{{"user_id", UuidText::lowerUtf8(DemoBackend::theo)},
             {"action", "completed task"},
             {"target_type", "task"},
             {"target_id", UuidText::lowerUtf8(task)},
             {"target_name", (m_name + QStringLiteral(" from Theo")).toStdString()}};
    // target_name starts with the run prefix, so removeMarkedRows deletes this entry.
    zelvor::testing::run(theo->from(QStringLiteral("activity_log")).insert(row).execute());
    // The row name joins the event id, the task id and the action, for example
    // "activityRow.event-<EVENT>-<TASK>-completed task" with uppercase ids. Events without an id
    // yet are skipped, and the first event for the task decides the poll.
    if (!waitFor([&] {
            for (const ActivityEvent &event : appServices().store.state().activity) {
                if (event.targetId == task && event.id)
                    return isShown(findItem(m_window,
                                            QStringLiteral("activityRow.event-") + UuidText::upper(*event.id) + u'-'
                                                + UuidText::upper(task) + QStringLiteral("-completed task")));
            }
            return false;
        }))
        return failed(QStringLiteral("Theo's change did not reach the Activity page"));
    return 0;
}

// Seeds two accented titles containing a literal "*beta*" and one without the accent, then
// searches twice through Ctrl+K and checks highlighting and opening each time.
int FeedScenarios::search()
{
    // Two hits, so the arrow keys have somewhere to move; the unaccented title must stay out.
    const QUuid menu = insertTask(QStringLiteral("Café *beta* menu"));
    const QUuid list = insertTask(QStringLiteral("Café *beta* list"));
    insertTask(QStringLiteral("Cafe beta menu"));
    struct Removal {
        FeedScenarios &scenario;
        ~Removal() { scenario.removeMarkedRows(); }
    } removal{*this};
    if (!signInAs(m_window, QStringLiteral("pm")))
        return 1;
    // Both hits must be in the store before typing; the unaccented task is not waited for.
    if (!waitFor([&] {
            int held = 0;
            for (const TaskItem &task : appServices().store.state().activeTasks)
                held += task.id == menu || task.id == list;
            return held == 2;
        }))
        return failed(QStringLiteral("the store does not hold the new tasks"));

    const auto rowOf = [](const QUuid &task) { return QStringLiteral("searchRow.task-") + UuidText::upper(task); };
    // A row counts as selected only when it is shown and its isSelected property is true; after
    // each query exactly one of the two must be.
    const auto isSelected = [&](const QUuid &task) {
        QQuickItem *row = findItem(m_window, rowOf(task));
        return isShown(row) && row->property("isSelected").toBool();
    };
    // The first query opens the hit Down moves to; the second goes back up and opens the first.
    const QString queries[] = {QStringLiteral("fé *bet"), QStringLiteral("*beta*")};
    for (const QString &query : queries) {
        QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier);
        QQuickItem *field = nullptr;
        // Ctrl+K is sent every round, because the first round's Return closes the panel.
        if (!waitFor(
                [&] {
                    return (field = findShown(m_window, QStringLiteral("searchPanel.field")))
                        && field->hasActiveFocus();
                },
                screenTimeoutMs))
            return failed(QStringLiteral("Ctrl+K did not open the search panel with its field focused"));
        app_driver::typeText(m_window, query);
        if (!waitFor(
                [&] { return isShown(findItem(m_window, rowOf(menu))) && isShown(findItem(m_window, rowOf(list))); }))
            return failed(QStringLiteral("searching for ") + query + QStringLiteral(" did not list both tasks"));
        // Which hit gets the first highlight is not fixed; the test only needs one of them and
        // then reads which one it is.
        if (!waitFor([&] { return isSelected(menu) != isSelected(list); }))
            return failed(QStringLiteral("searching for ") + query + QStringLiteral(" highlighted no hit"));
        const QUuid first = isSelected(menu) ? menu : list;
        const QUuid second = first == menu ? list : menu;
        QTest::keyClick(m_window, Qt::Key_Down);
        if (!waitFor([&] { return isSelected(second) && !isSelected(first); }))
            return failed(QStringLiteral("Down did not move the highlight to the next hit"));
        // The first query opens the hit Down moved to; the second query moves back Up and opens
        // the first hit.
        QUuid opened = second;
        if (query == queries[1]) {
            QTest::keyClick(m_window, Qt::Key_Up);
            if (!waitFor([&] { return isSelected(first) && !isSelected(second); }))
                return failed(QStringLiteral("Up did not move the highlight back"));
            opened = first;
        }
        QTest::keyClick(m_window, Qt::Key_Return);
        const QString projectSurface = MacSurface::project(DemoBackend::websiteRelaunch).id();
        // An absent pending reveal is accepted; a reveal that is still pending must name the
        // opened task.
        if (!waitFor([&] {
                const auto reveal = m_app.session()->pendingReveal();
                return m_app.shell()->selectionId() == projectSurface && !m_app.session()->isSearchPresented()
                    && (!reveal || reveal->taskId == opened);
            }))
            return failed(QStringLiteral("Return did not open the highlighted task's project and close the panel"));
    }
    return 0;
}

// Posts a status update as Theo on a fresh task, then works the Status Updates page: it renames
// the task from its row menu, marks everything read and refreshes after a later post.
int FeedScenarios::statusUpdates()
{
    const QUuid task = insertTask(QStringLiteral("posted on"));
    // The same update body is reused later with a new task_id.
    Json update{{"task_id", UuidText::lowerUtf8(task)},
                {"user_id", UuidText::lowerUtf8(DemoBackend::theo)},
                {"message", "Halfway there"}};
    zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("status_updates")).insert(update).execute());
    struct Removal {
        FeedScenarios &scenario;
        ~Removal() { scenario.removeMarkedRows(); }
    } removal{*this};
    if (!signInAs(m_window, QStringLiteral("pm"))
        || !openSurface(QStringLiteral("statusUpdates"), QStringLiteral("statusUpdatesPage")))
        return failed(QStringLiteral("the Status Updates page did not open"));

    const QString rowName = QStringLiteral("statusUpdatesRow.") + UuidText::upper(task);
    QQuickItem *row = nullptr;
    if (!waitFor([&] { return (row = findShown(m_window, rowName)) != nullptr; }))
        return failed(QStringLiteral("the page does not list the task Theo posted on"));
    // A right click on the row opens the task menu that offers rename.
    click(m_window, row, Qt::RightButton);
    QQuickItem *rename = nullptr;
    if (!waitFor([&] { return (rename = findShown(m_window, QStringLiteral("taskMenu.rename"))); }))
        return failed(QStringLiteral("the row menu offers no rename"));
    click(m_window, rename);
    // The row is looked up again on every poll, and the editor field is searched inside it.
    if (!waitFor([&] {
            row = findShown(m_window, rowName);
            QQuickItem *field = row ? findItemIn(row, QStringLiteral("inlineTitleEditor.field")) : nullptr;
            return field && field->hasActiveFocus();
        }))
        return failed(QStringLiteral("rename did not turn the row into a focused title editor"));
    // Selecting all first makes the typed title replace the old one instead of adding to it.
    QTest::keySequence(m_window, QKeySequence::SelectAll);
    // The new title keeps the run prefix, so cleanup still matches the renamed task.
    const QString renamed = m_name + QStringLiteral(" renamed from its row");
    typeText(m_window, renamed);
    QTest::keyClick(m_window, Qt::Key_Return);
    auto service = DemoBackend::service();
    auto titleQuery = service->from(QStringLiteral("tasks"));
    titleQuery.select(QStringLiteral("title")).eq(QStringLiteral("id"), task);
    // Passes only when exactly one row comes back and it holds the new title.
    if (!waitFor([&] {
            const Json rows = zelvor::testing::run(service->rest().execute(titleQuery)).body.toJson();
            return rows.size() == 1 && rows[0].at("title").get<std::string>() == renamed.toStdString();
        }))
        return failed(QStringLiteral("the rename did not reach the backend"));

    QQuickItem *markAll = nullptr;
    if (!waitFor([&] { return (markAll = findShown(m_window, QStringLiteral("statusUpdatesPage.markAllRead"))); }))
        return failed(QStringLiteral("the page has no mark-all button"));
    click(m_window, markAll);
    QQuickItem *confirm = nullptr;
    if (!waitFor([&] { return (confirm = findShown(m_window, QStringLiteral("markAllReadAlert.confirm"))); }))
        return failed(QStringLiteral("mark all read asked no confirmation"));
    click(m_window, confirm);
    // The page's rows, not its delegates: a pooled delegate keeps the name of the row it last
    // showed while other rows keep the list on screen.
    if (!waitFor([&] { return !statusUpdatesListRows().contains(UuidText::upper(task)); }))
        return failed(QStringLiteral("the task stayed listed after mark all read"));
    // Mark all read must leave a task_views row for Maya and this task; exactly one is expected.
    auto viewQuery = service->from(QStringLiteral("task_views"));
    viewQuery.select(QStringLiteral("task_id"))
        .eq(QStringLiteral("user_id"), DemoBackend::maya)
        .eq(QStringLiteral("task_id"), task);
    if (!waitFor([&] { return zelvor::testing::run(service->rest().execute(viewQuery)).body.toJson().size() == 1; }))
        return failed(QStringLiteral("mark all read stored no reading of the task"));

    // Theo posts on another task meanwhile: a refresh lists it and leaves the read one out.
    const QUuid later = insertTask(QStringLiteral("posted on later"));
    // The same update body, retargeted at the new task and inserted again through the service
    // client.
    update["task_id"] = UuidText::lowerUtf8(later);
    zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("status_updates")).insert(update).execute());
    // Looked up once without waiting, since the page is already shown at this point.
    QQuickItem *refresh = findShown(m_window, QStringLiteral("statusUpdatesPage.refresh"));
    if (!refresh)
        return failed(QStringLiteral("the page has no refresh button"));
    click(m_window, refresh);
    if (!waitFor([&] { return statusUpdatesListRows().contains(UuidText::upper(later)); }))
        return failed(QStringLiteral("a refresh did not list the update posted after mark all read"));
    // Checked once, after the later task has appeared, so the refresh has already been applied.
    if (statusUpdatesListRows().contains(UuidText::upper(task)))
        return failed(QStringLiteral("a refresh listed again the task marked read"));
    return 0;
}

// Reads task ids straight from the page's "rows" model through its "taskId" role; the list is
// empty when the view, the page or the model is missing.
QStringList FeedScenarios::statusUpdatesListRows() const
{
    QQuickItem *view = findItem(m_window, QStringLiteral("statusUpdatesPage"));
    QObject *page = view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    auto *rows = page ? qvariant_cast<QAbstractItemModel *>(page->property("rows")) : nullptr;
    QStringList taskIds;
    if (!rows)
        return taskIds;
    // roleNames maps roles to names, so key() finds the role for "taskId"; if the model has no
    // such role, key() yields 0.
    const int taskIdRole = rows->roleNames().key("taskId");
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString id = rows->index(row, 0).data(taskIdRole).toString();
        // Rows without a task id are left out.
        if (!id.isEmpty())
            taskIds.append(id);
    }
    return taskIds;
}
