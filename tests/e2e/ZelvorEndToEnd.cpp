// End-to-end scenarios: the real application on the offscreen platform against the local backend
// of the test fixture, driven through its window. Each run plays one scenario in a fresh keyring
// and fails on any QML warning.
//   zelvor_e2e sign-in | notification-reveal | task-completion | bulk-assign | task-duplication
//   and the scenarios of CalendarScenarios, CheckInScenarios, FeedScenarios, HomeScenarios,
//   PipelineScenarios, ProjectMenuScenarios, ProjectPageScenarios, ProjectRowScenarios,
//   ProjectSheetScenarios, QuickAddScenarios, SettingsScenarios, TaskPanelScenarios, QuitScenario
//   and RelaunchScenarios.
#include "AppDriver.h"
#include "CalendarScenarios.h"
#include "CheckInScenarios.h"
#include "FeedScenarios.h"
#include "HomeScenarios.h"
#include "PipelineScenarios.h"
#include "ProjectMenuScenarios.h"
#include "ProjectPageScenarios.h"
#include "ProjectRowScenarios.h"
#include "ProjectSheetScenarios.h"
#include "QuickAddScenarios.h"
#include "QuitScenario.h"
#include "RelaunchScenarios.h"
#include "ScenarioFailure.h"
#include "SettingsScenarios.h"
#include "TaskPanelScenarios.h"
#include "TrackerScenarios.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/MacSession.h"
#include "app/QuickMainWindow.h"
#include "app/ZelvorMacApp.h"
#include "platform/foundation/UuidText.h"
#include "services/session/AuthService.h"
#include "services/session/PushNotificationService.h"
#include "store/MacDataStore.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarCounts.h"
#include "ui/shell/MacSidebarListModel.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDateTime>
#include <QtCore/QVariantMap>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

// Plays one named scenario in the running application. Scenarios in this file are methods; others
// are handed to their own classes or namespaces with the same app and window.
class Scenario {
public:
    explicit Scenario(ZelvorMacApp &app) : m_app(app) { }

    // Waits for the main window and the sign-in sheet, dispatches by name, then settles and checks
    // for QML warnings. The first check that matches the name wins.
    int run(const QString &name)
    {
        if (!waitFor([this] { return m_app.mainWindow() && m_app.mainWindow()->window(); }))
            return failed(QStringLiteral("the main window did not open"));
        m_window = m_app.mainWindow()->window();
        // A fixed size gives the offscreen window the same layout on every run.
        m_window->resize(1100, 740);
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("signInSheet"))); }))
            return failed(QStringLiteral("the sign-in sheet did not open"));

        // Every branch overwrites this, and an unknown name returns before it is used.
        int status = 2;
        if (name == u"sign-in")
            status = signIn();
        else if (name == u"notification-reveal")
            status = notificationReveal();
        else if (ProjectMenuScenarios::handles(name))
            status = ProjectMenuScenarios(m_app, m_window).run(name);
        else if (SettingsScenarios::handles(name))
            status = SettingsScenarios(m_app, m_window).run(name);
        else if (name == u"task-completion")
            status = taskCompletion();
        else if (name == u"bulk-assign")
            status = bulkAssign();
        else if (name == u"task-duplication")
            status = taskDuplication();
        else if (QuickAddScenarios::handles(name))
            status = QuickAddScenarios(m_app, m_window).run(name);
        else if (ProjectPageScenarios::handles(name))
            status = ProjectPageScenarios(m_app, m_window).run(name);
        else if (ProjectRowScenarios::handles(name))
            status = ProjectRowScenarios(m_app, m_window).run(name);
        else if (ProjectSheetScenarios::handles(name))
            status = ProjectSheetScenarios(m_app, m_window).run(name);
        else if (TrackerScenarios::handles(name))
            status = TrackerScenarios(m_app, m_window).run(name);
        else if (TaskPanelScenarios::handles(name))
            status = TaskPanelScenarios(m_app, m_window).run(name);
        else if (PipelineScenarios::handles(name))
            status = PipelineScenarios(m_app, m_window).run(name);
        else if (FeedScenarios::handles(name))
            status = FeedScenarios(m_app, m_window).run(name);
        else if (HomeScenarios::handles(name))
            status = HomeScenarios(m_app, m_window).run(name);
        else if (QuitScenario::handles(name))
            status = QuitScenario::start(m_app, m_window);
        else if (calendar_scenarios::handles(name))
            status = calendar_scenarios::run(m_app, m_window, name);
        else if (check_in_scenarios::handles(name))
            status = check_in_scenarios::run(m_app, m_window, name);
        else if (name == u"signed-out-launch")
            status = relaunch_scenarios::signedOutLaunch(m_app, m_window);
        else
            return failed(QStringLiteral("no scenario ") + name);
        // The quit scenario quits with its work still on the way, as a user would.
        if (status == 0 && !QuitScenario::handles(name))
            settleBeforeQuit();
        // A QML warning fails the run even when the scenario itself returned zero, and the failure
        // lists every warning collected.
        if (!qmlWarnings().isEmpty())
            return failed(QStringLiteral("QML warnings:\n") + qmlWarnings().join(u'\n'));
        return status;
    }

private:
    // A wrong password shows the sheet's error and signs nobody in; the right one then opens the
    // seeded workspace: the member's projects in their section, with their counts.
    int signIn()
    {
        // The "member" role's demo account; a missing account fails the same way as a sheet that
        // cannot be sent.
        const std::optional<DemoAccount> theo = demoAccount(QStringLiteral("member"));
        // Appending to the real password makes a wrong one.
        if (!theo || !submitSignIn(m_window, theo->email, theo->password + QStringLiteral("-wrong")))
            return failed(QStringLiteral("the sign-in sheet could not be sent"));
        QQuickItem *error = nullptr;
        if (!waitFor([&] { return (error = findShown(m_window, QStringLiteral("signInError"))) != nullptr; }))
            return failed(QStringLiteral("a wrong password showed no error"));
        if (error->property("text").toString().isEmpty())
            return failed(QStringLiteral("the sign-in error is empty"));
        // After the refusal neither the auth service nor the shell may report a signed-in user.
        if (appServices().auth.currentUserId() || m_app.shell()->isSignedIn())
            return failed(QStringLiteral("a wrong password signed someone in"));
        if (!isShown(findItem(m_window, QStringLiteral("signInSheet"))))
            return failed(QStringLiteral("the sign-in sheet closed after a wrong password"));

        // waitForLoadedWorkspace must also pass before the sign-in counts as having opened the
        // workspace.
        if (!submitSignIn(m_window, theo->email, theo->password) || !waitForLoadedWorkspace(m_window))
            return failed(QStringLiteral("the right password did not open the workspace"));
        if (appServices().auth.currentUserId() != DemoBackend::theo)
            return failed(QStringLiteral("the signed-in user is not the member"));
        // The seeded "Product" section holds both of his projects, each with its open tasks.
        const QString product = QStringLiteral("b0000000-0000-4000-8000-000000000001");
        // Each of the two seeded projects must have a shown sidebar row and must belong to that
        // section with a badge above zero.
        for (const QUuid &project : {DemoBackend::websiteRelaunch, DemoBackend::mobileApp}) {
            if (!waitFor([&] { return isShown(projectRow(project)); }))
                return failed(QStringLiteral("the sidebar does not show the seeded project ")
                              + UuidText::upper(project));
            if (!waitFor([&] {
                    const std::optional<MacSidebarRow> row = sidebarRow(MacSurface::project(project).id());
                    return row && row->groupId == product && row->badge > 0;
                }))
                return failed(QStringLiteral("the project is not counted in its seeded section: ")
                              + UuidText::upper(project));
        }
        // The section's header row, found by its title, must also be listed.
        if (!waitFor([&] { return sectionTitled(QStringLiteral("Product")); }))
            return failed(QStringLiteral("the sidebar does not show the seeded section"));
        const QString assigned = MacSurface(MacSurface::Kind::assigned).id();
        // The badge must be above zero and match the shell's own count for the Assigned surface,
        // so a badge the sidebar shows but the counts do not hold fails.
        if (!waitFor([&] {
                const std::optional<MacSidebarRow> row = sidebarRow(assigned);
                return row && row->badge > 0 && row->badge == m_app.shell()->counts().count(assigned);
            }))
            return failed(QStringLiteral("Assigned to Me shows no count of his seeded tasks"));
        return 0;
    }

    // Linear search of the shell's sidebar rows; the first row with the surface id, or nullopt.
    std::optional<MacSidebarRow> sidebarRow(const QString &surfaceId) const
    {
        for (const MacSidebarRow &row : m_app.shell()->sidebar().rows()) {
            if (row.surfaceId == surfaceId)
                return row;
        }
        return std::nullopt;
    }

    QQuickItem *projectRow(const QUuid &project) const
    {
        return findItem(m_window, QStringLiteral("sidebarRow.") + MacSurface::project(project).id());
    }

    // True only for a section header row whose title matches exactly.
    bool sectionTitled(const QString &title) const
    {
        const QList<MacSidebarRow> &rows = m_app.shell()->sidebar().rows();
        return std::any_of(rows.begin(), rows.end(), [&title](const MacSidebarRow &row) {
            return row.kind == MacSidebarRow::Kind::sectionHeader && row.title == title;
        });
    }

    // A clicked notification about a task selects the task's project, whose page takes the
    // pending reveal and shows the task's row.
    int notificationReveal()
    {
        // signInAs has already reported the failure, so only the status is returned.
        if (!signInAs(QStringLiteral("pm")))
            return 1;
        std::optional<TaskItem> task;
        // The loop keeps overwriting `task`, so the last matching task in the store is used.
        // Recurring tasks are skipped.
        for (const TaskItem &candidate : appServices().store.state().activeTasks) {
            // A plain open task: its row is named "task:" and the id.
            if (candidate.projectId == DemoBackend::mobileApp && !candidate.recurrenceFrequency)
                task = candidate;
        }
        if (!task)
            return failed(QStringLiteral("the seeded workspace has no open task in the mobile project"));
        // The ids go in upper case; activate adds the recipient.
        activate({{QStringLiteral("taskId"), UuidText::upper(task->id)},
                  {QStringLiteral("projectId"), UuidText::upper(task->projectId)}});
        const QString projectSurface = MacSurface::project(task->projectId).id();
        const QString taskRow = QStringLiteral("projectPage.item.task:") + UuidText::upper(task->id);
        // All three must hold at once: the project surface selected, the pending reveal taken and
        // cleared, and the task's row shown.
        if (!waitFor([&] {
                return m_app.shell()->selectionId() == projectSurface && !m_app.session()->pendingReveal()
                    && isShown(findItem(m_window, taskRow));
            }))
            return failed(QStringLiteral("the task's notification did not reveal it in its project (selection %1, "
                                         "reveal pending %2, row %3)")
                              .arg(m_app.shell()->selectionId())
                              .arg(m_app.session()->pendingReveal().has_value())
                              .arg(findItem(m_window, taskRow) ? QStringLiteral("made") : QStringLiteral("missing")));
        return 0;
    }

    // Theo completes one of two tasks due today over REST while This Week is open: its row shows
    // it completed through realtime. The manager completes the other from its row's completion
    // control, and the backend holds it completed.
    int taskCompletion()
    {
        // Declared before the inserts, so its destructor removes this run's tasks on every return
        // below.
        const MarkedTasksRemoval removal{*this};
        // Both titles start with m_name, which is what the removal matches on.
        const QUuid byTheo = insertTask(QStringLiteral(" done by Theo"));
        const QUuid inWindow = insertTask(QStringLiteral(" done in the window"));
        // A due date of now puts both tasks in This Week.
        if (!signInAs(QStringLiteral("pm")) || !openTaskList(MacSurface(MacSurface::Kind::thisWeek)))
            return 1;
        if (!waitFor([&] { return taskRow(byTheo) && taskRow(inWindow); }))
            return failed(QStringLiteral("This Week does not list the new tasks"));

        // A separate REST client signed in as the member, so the change reaches the window only
        // through realtime.
        const auto theo = DemoBackend::signedIn(QStringLiteral("theo"));
        // The RPC takes the lower-case id text.
        Json parameters{{"p_task_id", UuidText::lowerUtf8(byTheo)}};
        zelvor::testing::run(theo->rest().rpc(QStringLiteral("complete_task"), std::move(parameters)));
        // rowShowsCompleted reads the row's checkbox, and rowState explains what the page held if
        // the wait times out.
        if (!waitFor([&] { return rowShowsCompleted(byTheo); }))
            return failed(QStringLiteral("the task Theo completed does not show as completed: ") + rowState(byTheo));

        // Assigned inside the lambda, so after the wait it is the shown checkbox of the second
        // task's row.
        QQuickItem *checkbox = nullptr;
        if (!waitFor([&] { return (checkbox = rowControl(inWindow, QStringLiteral("taskRow.checkbox"))); },
                     screenTimeoutMs))
            return failed(QStringLiteral("the task's row has no completion control"));
        click(m_window, checkbox);
        // storedTask returns an empty object for a missing row, and the default of false keeps the
        // wait polling.
        if (!waitFor([&] { return storedTask(inWindow).value("is_completed", false); }))
            return failed(QStringLiteral("the completion in the window did not reach the backend"));
        // Both the backend and the row must show the completion.
        if (!waitFor([&] { return rowShowsCompleted(inWindow); }))
            return failed(QStringLiteral("the task completed in the window does not show as completed: ")
                          + rowState(inWindow));
        return 0;
    }

    // Select mode, two rows picked, Theo chosen in the bulk bar's Assign popover: the backend
    // holds him on both tasks.
    int bulkAssign()
    {
        // Removes both inserted tasks however the scenario ends.
        const MarkedTasksRemoval removal{*this};
        const QList<QUuid> tasks{insertTask(QStringLiteral(" first")), insertTask(QStringLiteral(" second"))};
        if (!signInAs(QStringLiteral("pm")) || !openTaskList(MacSurface(MacSurface::Kind::tasks)))
            return 1;
        QQuickItem *select = findShown(m_window, QStringLiteral("tasksPage.select"));
        if (!select)
            return failed(QStringLiteral("the Tasks page has no select button"));
        click(m_window, select);
        // pageProperty gives an invalid QVariant while the page is missing, which reads as false.
        if (!waitFor([this] { return pageProperty("isSelectMode").toBool(); }, screenTimeoutMs))
            return failed(QStringLiteral("the select button did not start selection mode"));
        for (const QUuid &task : tasks) {
            QQuickItem *pick = nullptr;
            // Pick boxes only appear in selection mode, so each row's box is awaited before it is
            // clicked.
            if (!waitFor([&] { return (pick = rowControl(task, QStringLiteral("taskRow.pickBox"))); }))
                return failed(QStringLiteral("a row shows no pick box in selection mode"));
            click(m_window, pick);
        }
        // Both picks must register on the page before the bulk bar is used.
        if (!waitFor([this] { return pageProperty("pickedCount").toInt() == 2; }, screenTimeoutMs))
            return failed(QStringLiteral("the two rows were not picked"));

        QQuickItem *assign = findShown(m_window, QStringLiteral("bulkBar.assign"));
        if (!assign)
            return failed(QStringLiteral("the bulk bar has no Assign button"));
        click(m_window, assign);
        QQuickItem *theo = nullptr;
        // The popover's row for the member is named by the upper-case user id.
        const QString theoRow = QStringLiteral("bulkAssign.row.") + UuidText::upper(DemoBackend::theo);
        if (!waitFor([&] { return (theo = findShown(m_window, theoRow)); }, screenTimeoutMs))
            return failed(QStringLiteral("the Assign popover does not offer Theo"));
        click(m_window, theo);
        // The backend stores ids as lower-case text, so that form is searched for in assignee_ids.
        const std::string theoId = UuidText::lowerUtf8(DemoBackend::theo);
        // A task with no assignee_ids field reads as an empty array and so does not hold the
        // member.
        const auto holdsTheo = [&](const QUuid &task) {
            const Json assignees = storedTask(task).value("assignee_ids", Json::array());
            return std::find(assignees.begin(), assignees.end(), theoId) != assignees.end();
        };
        // The wait passes only when both stored tasks list the member.
        if (!waitFor([&] { return std::all_of(tasks.begin(), tasks.end(), holdsTheo); }))
            return failed(QStringLiteral("the backend does not hold Theo on both tasks"));
        return 0;
    }

    // The row's Duplicate command opens the sheet; a new title confirmed there creates the copy,
    // which the backend holds and the page lists.
    int taskDuplication()
    {
        // Removes the original and, since its title starts with m_name too, the copy.
        const MarkedTasksRemoval removal{*this};
        const QUuid original = insertTask(QStringLiteral(" original"));
        if (!signInAs(QStringLiteral("pm")) || !openTaskList(MacSurface(MacSurface::Kind::tasks)))
            return 1;
        QQuickItem *field = nullptr;
        // Up to three tries at the context menu. A try whose menu entry does not appear moves on
        // to the next, and the loop ends as soon as the sheet's title field is found.
        for (int attempt = 0; attempt < 3 && !field; ++attempt) {
            QQuickItem *row = nullptr;
            QQuickItem *entry = nullptr;
            // A task row missing from the page ends the scenario at once instead of retrying.
            if (!waitFor([&] { return (row = taskRow(original)); }))
                return failed(QStringLiteral("All Tasks does not list the new task"));
            // A right click opens the row's context menu.
            click(m_window, row, Qt::RightButton);
            if (!waitFor([&] { return (entry = findShown(m_window, QStringLiteral("taskMenu.duplicate"))); },
                         screenTimeoutMs))
                continue;
            click(m_window, entry);
            // This wait's result is not checked: a null field simply leads to another try.
            waitFor([&] { return (field = findShown(m_window, QStringLiteral("duplicateSheet.title"))); },
                    screenTimeoutMs);
        }
        if (!field)
            return failed(QStringLiteral("the row's Duplicate command did not open the sheet"));
        // Typing goes to whatever has focus, so the field must hold it before keys are sent.
        if (!waitFor([field] { return field->hasActiveFocus(); }, screenTimeoutMs))
            return failed(QStringLiteral("the duplicate sheet's title field has no focus"));

        // The copy's title also starts with m_name, so the removal pattern covers it.
        const QString copy = m_name + QStringLiteral(" copy");
        // Select All first, so the typed title replaces the prefilled one.
        QTest::keySequence(m_window, QKeySequence::SelectAll);
        // Each character is sent as its own key click through its Latin-1 byte; m_name is "E2E "
        // plus hex digits, so every character of `copy` has one.
        for (const char key : copy.toLatin1())
            QTest::keyClick(m_window, key);
        QQuickItem *confirm = findShown(m_window, QStringLiteral("duplicateSheet.duplicate"));
        // The button must exist and become enabled before it is clicked.
        if (!confirm || !waitFor([confirm] { return confirm->isEnabled(); }, screenTimeoutMs))
            return failed(QStringLiteral("the duplicate sheet cannot be confirmed"));
        click(m_window, confirm);
        if (!waitFor([this] { return !findShown(m_window, QStringLiteral("duplicateSheet.title")); }))
            return failed(QStringLiteral("the duplicate sheet stayed open"));
        // The copy is found in the backend by its exact title.
        if (!waitFor([&] { return storedTaskIdTitled(copy).has_value(); }))
            return failed(QStringLiteral("the backend holds no copy titled \"") + copy + u'"');
        // Queried again after the wait succeeded, so the optional holds an id here.
        const QUuid copyId = *storedTaskIdTitled(copy);
        // The stored project id is lower-case text, compared with the website project's id in that
        // form; a missing field reads as an empty string and fails.
        if (storedTask(copyId).value("project_id", std::string()) != UuidText::lowerUtf8(DemoBackend::websiteRelaunch))
            return failed(QStringLiteral("the copy is not in the original's project"));
        if (!waitFor([&] { return taskRow(copyId) != nullptr; }))
            return failed(QStringLiteral("the page does not list the copy"));
        // Leaves the task page before the scenario ends, turning a failure there into status 1.
        return leaveTaskList() ? 0 : 1;
    }

    bool signInAs(const QString &role)
    {
        // Reports the role on failure; comparing failed's status with zero turns it into the bool
        // this helper returns.
        return app_driver::signInAs(m_window, role) || failed(QStringLiteral("could not sign in as ") + role) == 0;
    }

    // Opens a task list from its sidebar row and waits until it lists its rows.
    bool openTaskList(const MacSurface &surface)
    {
        QQuickItem *row = nullptr;
        const QString rowName = QStringLiteral("sidebarRow.") + surface.id();
        // The sidebar gets a longer wait of 10000 ms, and each poll looks the row up again.
        if (!waitFor([&] { return isShown(row = findItem(m_window, rowName)); }, 10000))
            return failed(QStringLiteral("the sidebar does not show ") + surface.title()) == 0;
        click(m_window, row);
        // The page's "content" reads "list" once the page is listing its rows.
        if (!waitFor([this] { return pageProperty("content").toString() == u"list"; }))
            return failed(surface.title() + QStringLiteral(" did not list its tasks")) == 0;
        return true;
    }

    // Opens a page without a task list, so the task page and the menus it built go while the event
    // loop still runs: items destroyed only at exit leave their textures behind for the leak checker.
    bool leaveTaskList()
    {
        // Activity is a surface without a task list, so selecting it takes the task page down.
        m_app.shell()->select(MacSurface(MacSurface::Kind::activity).id());
        // Waits until the "tasksPage" item is gone from the window, not just hidden.
        if (!waitFor([this] { return !findItem(m_window, QStringLiteral("tasksPage")); }, 10000))
            return failed(QStringLiteral("the task page stayed open")) == 0;
        // Draws frames so that the scene graph processes the removal while the loop is still
        // running.
        drawFrames(m_window);
        return true;
    }

    QObject *tasksPage() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("tasksPage"));
        // The page object sits on the view's "page" property; null while the view does not exist.
        return view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
    }

    // Returns an invalid QVariant when there is no page. Callers read it as false, 0 or an empty
    // string, so their waits keep polling.
    QVariant pageProperty(const char *name) const
    {
        QObject *page = tasksPage();
        return page ? page->property(name) : QVariant();
    }

    QQuickItem *taskRow(const QUuid &task) const { return shownTaskRow(m_window, task); }

    // Null unless the control is both found in the task's row and shown.
    QQuickItem *rowControl(const QUuid &task, const QString &name) const
    {
        QQuickItem *control = findItemIn(taskRow(task), name);
        return isShown(control) ? control : nullptr;
    }

    // False when the row or its checkbox is not shown, as well as when it is unchecked.
    bool rowShowsCompleted(const QUuid &task) const
    {
        QQuickItem *checkbox = rowControl(task, QStringLiteral("taskRow.checkbox"));
        return checkbox && checkbox->property("isChecked").toBool();
    }

    // What the page shows of the task, for a failure's message.
    QString rowState(const QUuid &task) const
    {
        QObject *page = tasksPage();
        auto *items =
            page ? qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page->property("items"))) : nullptr;
        if (!items)
            return QStringLiteral("no task page");
        // roleNames maps role numbers to names, so key() looks up the role number from the name.
        const QHash<int, QByteArray> roles = items->roleNames();
        for (int row = 0; row < items->rowCount(); ++row) {
            const QModelIndex index = items->index(row, 0);
            // The model holds task ids in upper case.
            if (index.data(roles.key("taskId")).toString() != UuidText::upper(task))
                continue;
            QQuickItem *checkbox = rowControl(task, QStringLiteral("taskRow.checkbox"));
            return QStringLiteral("listed as %1 at row %2 of %3; row %4; checkbox %5")
                .arg(index.data(roles.key("itemId")).toString())
                .arg(row)
                .arg(items->rowCount())
                .arg(taskRow(task) ? QStringLiteral("shown") : QStringLiteral("not shown"))
                .arg(!checkbox                                      ? QStringLiteral("not shown")
                         : checkbox->property("isChecked").toBool() ? QStringLiteral("checked")
                                                                    : QStringLiteral("unchecked"));
        }
        // The task is not in the model at all; the row count is given for context.
        return QStringLiteral("not listed among %1 rows").arg(items->rowCount());
    }

    // Fills in the current user as the recipient and hands the map to the push service as if the
    // notification had been clicked.
    void activate(QVariantMap userInfo)
    {
        // Dereferences the current user id, so a user must already be signed in.
        userInfo.insert(QStringLiteral("recipientUserId"), UuidText::upper(*appServices().auth.currentUserId()));
        appServices().push.handleNotificationActivation(userInfo);
    }

    // A task of the website project due now, titled with this run's name and `suffix`.
    QUuid insertTask(const QString &suffix)
    {
        // The id is made here, so the test knows it without reading it back after the insert.
        const QUuid id = QUuid::createUuid();
        // The due date is the current UTC time with milliseconds, which places the task due today.
        const QString dueNow = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        Json row{{"id", UuidText::lowerUtf8(id)},
                 {"title", (m_name + suffix).toStdString()},
                 {"project_id", UuidText::lowerUtf8(DemoBackend::websiteRelaunch)},
                 {"due_date", dueNow.toStdString()}};
        // Inserted with the service client, not as a signed-in user.
        zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("tasks")).insert(row).execute());
        return id;
    }

    // The stored row of the task, or an empty object.
    Json storedTask(const QUuid &id)
    {
        auto service = DemoBackend::service();
        auto query = service->from(QStringLiteral("tasks"));
        query.select().eq(QStringLiteral("id"), id);
        const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
        // An id matches at most one task, so the first row is the task.
        return rows.is_array() && !rows.empty() ? rows[0] : Json::object();
    }

    // The first row's id if any task has this exact title. No row, or id text that does not parse,
    // gives nullopt.
    std::optional<QUuid> storedTaskIdTitled(const QString &title)
    {
        auto service = DemoBackend::service();
        auto query = service->from(QStringLiteral("tasks"));
        query.select(QStringLiteral("id")).eq(QStringLiteral("title"), title);
        const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
        if (!rows.is_array() || rows.empty())
            return std::nullopt;
        return UuidText::parse(QString::fromStdString(rows[0]["id"].get<std::string>()));
    }

    // The tasks this run made and what the application logged about them, removed when a task
    // scenario ends however it ends.
    void removeMarkedTasks()
    {
        auto service = DemoBackend::service();
        // m_name followed by an asterisk, passed as the pattern to like() so it matches every
        // title that begins with this run's name.
        const QString pattern = m_name + u'*';
        // Log entries named after the tasks are removed first, then the tasks themselves.
        zelvor::testing::run(service->from(QStringLiteral("activity_log"))
                                 .remove()
                                 .like(QStringLiteral("target_name"), pattern)
                                 .execute());
        zelvor::testing::run(
            service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), pattern).execute());
    }

    // A guard object; declaring one at the top of a scenario ties the removal to that scope's end.
    struct MarkedTasksRemoval {
        Scenario &scenario;
        ~MarkedTasksRemoval() { scenario.removeMarkedTasks(); }
    };

    ZelvorMacApp &m_app;
    QQuickWindow *m_window = nullptr;
    // Eight hex characters from a fresh UUID mark every title this run creates.
    const QString m_name = QStringLiteral("E2E ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
};

} // namespace

int main(int argc, char *argv[])
{
    // Started before the application exists, so warnings from startup are collected too.
    collectQmlWarnings();
    // Without a scenario name the program prints its usage and returns 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvor_e2e SCENARIO\n");
        return 2;
    }
    const QString scenario = QString::fromLocal8Bit(argv[1]);
    // forget-session takes the raw arguments and runs before any application is started here.
    if (scenario == u"forget-session")
        return relaunch_scenarios::forgetSession(argc, argv);
    // runApplication starts the app and calls the lambda with it; the scenario's status comes back
    // as the run's status.
    const int status = runApplication(argc, argv, [&](ZelvorMacApp &app) { return Scenario(app).run(scenario); });
    // A failing status is returned as it is; after a success, QuitScenario::afterQuitStatus gives
    // the final status.
    return status != 0 ? status : QuitScenario::afterQuitStatus();
}
