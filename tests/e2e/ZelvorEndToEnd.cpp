// End-to-end scenarios: the real application on the offscreen platform against the local backend
// of the test fixture, driven through its window. Each run plays one scenario in a fresh keyring
// and fails on any QML warning.
//   zelvor_e2e sign-in | notification-reveal | project-menu-manager | project-menu-member
// and the task detail panel's scenarios of TaskPanelScenarios.
#include "AppDriver.h"
#include "TaskPanelScenarios.h"
#include "support/DemoBackend.h"

#include "app/MacSession.h"
#include "app/qml/QuickMainWindow.h"
#include "app/qml/ZelvorMacApp.h"
#include "mac/shell/MacShellController.h"
#include "mac/shell/MacSidebarListModel.h"
#include "mac/shell/MacSurface.h"
#include "platform/foundation/UuidText.h"
#include "services/session/AuthService.h"
#include "services/session/PushNotificationService.h"
#include "store/MacDataStore.h"

#include <QtCore/QVariantMap>
#include <QtTest/QTest>

#include <cstdio>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

constexpr auto program = "zelvor_e2e";

int failed(const QString &reason)
{
    return fail(program, reason);
}

class Scenario {
public:
    explicit Scenario(ZelvorMacApp &app) : m_app(app) { }

    int run(const QString &name)
    {
        if (!waitFor([this] { return m_app.mainWindow() && m_app.mainWindow()->window(); }))
            return failed(QStringLiteral("the main window did not open"));
        m_window = m_app.mainWindow()->window();
        m_window->resize(1100, 740);
        if (!waitFor([this] { return isShown(findItem(m_window, QStringLiteral("signInSheet"))); }))
            return failed(QStringLiteral("the sign-in sheet did not open"));

        int status = 2;
        if (name == u"sign-in")
            status = signIn();
        else if (name == u"notification-reveal")
            status = notificationReveal();
        else if (name == u"project-menu-manager")
            status = projectMenuOfManager();
        else if (name == u"project-menu-member")
            status = projectMenuOfMember();
        else if (TaskPanelScenarios::handles(name))
            status = TaskPanelScenarios(m_app, m_window).run(name);
        else
            return failed(QStringLiteral("no scenario ") + name);
        if (status == 0)
            settleBeforeQuit();
        if (!qmlWarnings().isEmpty())
            return failed(QStringLiteral("QML warnings:\n") + qmlWarnings().join(u'\n'));
        return status;
    }

private:
    // A wrong password shows the sheet's error and signs nobody in; the right one then opens the
    // seeded workspace with its projects in the sidebar.
    int signIn()
    {
        const std::optional<DemoAccount> maya = demoAccount(QStringLiteral("pm"));
        if (!maya || !submitSignIn(m_window, maya->email, maya->password + QStringLiteral("-wrong")))
            return failed(QStringLiteral("the sign-in sheet could not be sent"));
        QQuickItem *error = nullptr;
        if (!waitFor([&] { return (error = findShown(m_window, QStringLiteral("signInError"))) != nullptr; }))
            return failed(QStringLiteral("a wrong password showed no error"));
        if (error->property("text").toString().isEmpty())
            return failed(QStringLiteral("the sign-in error is empty"));
        if (AuthService::shared().currentUserId() || m_app.shell()->isSignedIn())
            return failed(QStringLiteral("a wrong password signed someone in"));
        if (!isShown(findItem(m_window, QStringLiteral("signInSheet"))))
            return failed(QStringLiteral("the sign-in sheet closed after a wrong password"));

        if (!submitSignIn(m_window, maya->email, maya->password) || !waitForLoadedWorkspace(m_window))
            return failed(QStringLiteral("the right password did not open the workspace"));
        if (AuthService::shared().currentUserId() != DemoBackend::maya)
            return failed(QStringLiteral("the signed-in user is not the manager"));
        for (const QUuid &project : {DemoBackend::websiteRelaunch, DemoBackend::mobileApp, DemoBackend::marketing}) {
            if (!waitFor([&] { return isShown(projectRow(project)); }))
                return failed(QStringLiteral("the sidebar does not show the seeded project ")
                              + UuidText::upper(project));
        }
        return 0;
    }

    // A clicked notification about a task selects the task's project and asks it to reveal the
    // task (the reveal stays pending until the project's page takes it).
    int notificationReveal()
    {
        if (!signInAs(QStringLiteral("pm")))
            return 1;
        std::optional<TaskItem> task;
        for (const TaskItem &candidate : MacDataStore::shared().state().activeTasks) {
            if (candidate.projectId == DemoBackend::mobileApp)
                task = candidate;
        }
        if (!task)
            return failed(QStringLiteral("the seeded workspace has no open task in the mobile project"));
        activate({{QStringLiteral("taskId"), UuidText::upper(task->id)},
                  {QStringLiteral("projectId"), UuidText::upper(task->projectId)}});
        const QString projectSurface = MacSurface::project(task->projectId).id();
        if (!waitFor([&] {
                const auto reveal = m_app.session()->pendingReveal();
                return m_app.shell()->selectionId() == projectSurface && reveal && reveal->taskId == task->id;
            }))
            return failed(QStringLiteral("the task's notification did not reveal it in its project"));
        return 0;
    }

    // The manager renames and then deletes a project from its sidebar menu.
    int projectMenuOfManager()
    {
        const QUuid project = insertProject();
        if (!signInAs(QStringLiteral("pm")) || !waitFor([&] { return isShown(projectRow(project)); }))
            return failed(QStringLiteral("the new project is not in the sidebar"));

        const QString renamed = m_name + QStringLiteral(" renamed");
        if (!rename(project, renamed))
            return 1;
        if (!waitFor([&] { return storedName(project) == renamed && rowTitle(project) == renamed; }))
            return failed(QStringLiteral("the rename did not reach the backend and the sidebar"));

        if (!confirmDeletion(project))
            return failed(QStringLiteral("the deletion could not be confirmed"));
        if (!waitFor([&] { return storedName(project).isEmpty() && !projectRow(project); }))
            return failed(QStringLiteral("the deleted project is still there"));
        return 0;
    }

    // A member may open the same items, and each refusal is said in the sidebar's alert.
    int projectMenuOfMember()
    {
        const QUuid project = insertProject();
        if (!signInAs(QStringLiteral("member")) || !waitFor([&] { return isShown(projectRow(project)); }))
            return failed(QStringLiteral("the member's sidebar lacks the shared project"));

        if (!rename(project, m_name + QStringLiteral(" taken")))
            return 1;
        if (!expectRefusal(QStringLiteral("Only managers can rename \"") + m_name + QStringLiteral("\".")))
            return 1;
        if (!confirmDeletion(project))
            return failed(QStringLiteral("the member could not confirm a deletion"));
        if (!expectRefusal(QStringLiteral("Only managers can delete \"") + m_name + QStringLiteral("\".")))
            return 1;
        if (storedName(project) != m_name)
            return failed(QStringLiteral("the member changed the project"));
        deleteProject(project);
        return 0;
    }

    bool signInAs(const QString &role)
    {
        const std::optional<DemoAccount> account = demoAccount(role);
        if (!account || !submitSignIn(m_window, account->email, account->password) || !waitForLoadedWorkspace(m_window))
            return failed(QStringLiteral("could not sign in as ") + role) == 0;
        return true;
    }

    void activate(QVariantMap userInfo)
    {
        userInfo.insert(QStringLiteral("recipientUserId"), UuidText::upper(*AuthService::shared().currentUserId()));
        PushNotificationService::shared().handleNotificationActivation(userInfo);
    }

    QQuickItem *projectRow(const QUuid &project) const
    {
        return findItem(m_window, QStringLiteral("sidebarRow.") + MacSurface::project(project).id());
    }

    QString rowTitle(const QUuid &project) const
    {
        const QString surfaceId = MacSurface::project(project).id();
        for (const MacSidebarRow &row : m_app.shell()->sidebar().rows()) {
            if (row.surfaceId == surfaceId)
                return row.title;
        }
        return {};
    }

    // A right-click on the project's row, then a click on the item with the title. The click is
    // tried again while a closing popup still holds the pointer.
    bool chooseFromMenu(const QUuid &project, const QString &item)
    {
        const QString name = QStringLiteral("contextMenuItem.") + item;
        QQuickItem *entry = nullptr;
        for (int attempt = 0; attempt < 3 && !entry; ++attempt) {
            QQuickItem *row = projectRow(project);
            if (!isShown(row))
                return false;
            click(m_window, row, Qt::RightButton);
            waitFor([&] { return (entry = findShown(m_window, name)) != nullptr; }, 2000);
        }
        if (!entry)
            return failed(QStringLiteral("the project menu did not offer ") + item) == 0;
        click(m_window, entry);
        return true;
    }

    bool rename(const QUuid &project, const QString &name)
    {
        if (!chooseFromMenu(project, QStringLiteral("Rename Project")))
            return false;
        QQuickItem *field = nullptr;
        if (!waitFor([&] { return (field = findShown(m_window, QStringLiteral("nameSheetField"))); }, 5000))
            return failed(QStringLiteral("the rename sheet did not open")) == 0;
        field->setProperty("text", name);
        QQuickItem *confirm = findShown(m_window, QStringLiteral("nameSheetConfirm"));
        if (!confirm || !waitFor([confirm] { return confirm->isEnabled(); }, 2000))
            return failed(QStringLiteral("the rename sheet cannot be confirmed")) == 0;
        click(m_window, confirm);
        return waitFor([&] { return !findShown(m_window, QStringLiteral("nameSheetField")); }, 5000)
            || failed(QStringLiteral("the rename sheet stayed open")) == 0;
    }

    // "Delete Project" from the menu, then Delete in the confirmation; the menu is opened again
    // when a click met it while it was still opening.
    bool confirmDeletion(const QUuid &project)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!chooseFromMenu(project, QStringLiteral("Delete Project")))
                return false;
            if (answer(QStringLiteral("deleteProjectAlert"), true))
                return true;
            QTest::keyClick(m_window, Qt::Key_Escape);
        }
        return false;
    }

    bool answer(const QString &alert, bool accept)
    {
        QQuickItem *button = nullptr;
        const QString name = alert + (accept ? QStringLiteral(".accept") : QStringLiteral(".reject"));
        if (!waitFor([&] { return (button = findShown(m_window, name)); }, 5000))
            return false;
        click(m_window, button);
        return true;
    }

    bool expectRefusal(const QString &message)
    {
        QQuickItem *text = nullptr;
        if (!waitFor([&] { return (text = findShown(m_window, QStringLiteral("sidebarErrorAlert.text"))); }))
            return failed(QStringLiteral("no error was shown for: ") + message) == 0;
        if (text->property("text").toString() != message)
            return failed(QStringLiteral("the error reads \"") + text->property("text").toString()
                          + QStringLiteral("\", not: ") + message)
                == 0;
        return answer(QStringLiteral("sidebarErrorAlert"), true)
            && waitFor([this] { return !findShown(m_window, QStringLiteral("sidebarErrorAlert.text")); }, 5000);
    }

    // A team project of the demo organisation shared by the manager and Theo.
    QUuid insertProject()
    {
        const QUuid id = QUuid::createUuid();
        Json row{{"id", UuidText::lowerUtf8(id)},
                 {"name", m_name.toStdString()},
                 {"organization_name", "Harborview Studio"},
                 {"member_ids",
                  Json::array({UuidText::lowerUtf8(DemoBackend::maya), UuidText::lowerUtf8(DemoBackend::theo)})},
                 {"is_personal", false},
                 {"is_archived", false}};
        zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("projects")).insert(row).execute());
        return id;
    }

    void deleteProject(const QUuid &id)
    {
        zelvor::testing::run(
            DemoBackend::service()->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), id).execute());
    }

    QString storedName(const QUuid &id)
    {
        auto service = DemoBackend::service();
        auto query = service->from(QStringLiteral("projects"));
        query.select(QStringLiteral("name")).eq(QStringLiteral("id"), id);
        const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
        if (!rows.is_array() || rows.empty())
            return {};
        return QString::fromStdString(rows[0]["name"].get<std::string>());
    }

    ZelvorMacApp &m_app;
    QQuickWindow *m_window = nullptr;
    const QString m_name = QStringLiteral("E2E ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
};

} // namespace

int main(int argc, char *argv[])
{
    collectQmlWarnings();
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvor_e2e SCENARIO\n");
        return 2;
    }
    const QString scenario = QString::fromLocal8Bit(argv[1]);
    return runApplication(argc, argv, [&](ZelvorMacApp &app) { return Scenario(app).run(scenario); });
}
