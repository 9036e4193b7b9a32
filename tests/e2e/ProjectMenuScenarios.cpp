/*
 * Runs the project sidebar menu scenarios: a fresh project named `m_name` is inserted, and its
 * row's context menu is driven while signed in as "pm" or as "member". `ofManager` renames the
 * project, checks that Return and Escape never delete it, then confirms deletion. `ofMember` tries
 * the same actions and expects exact refusal messages in the sidebar alert, then removes the
 * project directly in the backend. Each outcome is checked in both the backend (`storedName`) and
 * the sidebar (`projectRow`, `rowTitle`). Helpers that return false have already reported the
 * failure, so callers just return 1.
 */
#include "ProjectMenuScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSidebarListModel.h"
#include "ui/shell/MacSurface.h"

#include <QtTest/QTest>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

bool signedInAs(QQuickWindow *window, const QString &role)
{
    // True on a successful sign-in. Otherwise the failure is reported, and comparing its result
    // with 0 turns it into this function's bool.
    return signInAs(window, role) || failed(QStringLiteral("could not sign in as ") + role) == 0;
}

} // namespace

// `m_name` is "E2E " plus the first eight characters of a fresh UUID in its `Id128` form, so every
// later lookup and message can name this run's project.
ProjectMenuScenarios::ProjectMenuScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window), m_name(QStringLiteral("E2E ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

bool ProjectMenuScenarios::handles(const QString &scenario)
{
    return scenario == u"project-menu-manager" || scenario == u"project-menu-member";
}

int ProjectMenuScenarios::run(const QString &scenario)
{
    // Any name other than "project-menu-manager" runs the member scenario, so only names accepted
    // by `handles` should reach it.
    return scenario == u"project-menu-manager" ? ofManager() : ofMember();
}

// The manager renames and then deletes a project from its sidebar menu.
int ProjectMenuScenarios::ofManager()
{
    const QUuid project = insertProject();
    if (!signedInAs(m_window, QStringLiteral("pm")) || !waitFor([&] { return isShown(projectRow(project)); }))
        return failed(QStringLiteral("the new project is not in the sidebar"));

    const QString renamed = m_name + QStringLiteral(" renamed");
    if (!rename(project, renamed))
        return 1;
    // Both the backend name and the title in the shell's sidebar model must show the new name; the
    // model is read directly, not the QML row.
    if (!waitFor([&] { return storedName(project) == renamed && rowTitle(project) == renamed; }))
        return failed(QStringLiteral("the rename did not reach the backend and the sidebar"));

    if (!keysNeverDelete(project))
        return 1;
    if (!confirmDeletion(project))
        return failed(QStringLiteral("the deletion could not be confirmed"));
    // An empty stored name means the backend has no row for the id, and a null row means the
    // sidebar dropped it.
    if (!waitFor([&] { return storedName(project).isEmpty() && !projectRow(project); }))
        return failed(QStringLiteral("the deleted project is still there"));
    return 0;
}

// A member may open the same items, and each refusal is said in the sidebar's alert.
int ProjectMenuScenarios::ofMember()
{
    const QUuid project = insertProject();
    if (!signedInAs(m_window, QStringLiteral("member")) || !waitFor([&] { return isShown(projectRow(project)); }))
        return failed(QStringLiteral("the member's sidebar lacks the shared project"));

    if (!rename(project, m_name + QStringLiteral(" taken")))
        return 1;
    // The message quotes the unchanged `m_name`, since the member's rename must not have applied.
    if (!expectRefusal(QStringLiteral("Only managers can rename \"") + m_name + QStringLiteral("\".")))
        return 1;
    if (!confirmDeletion(project))
        return failed(QStringLiteral("the member could not confirm a deletion"));
    if (!expectRefusal(QStringLiteral("Only managers can delete \"") + m_name + QStringLiteral("\".")))
        return 1;
    // The backend must still hold the original name after both refusals.
    if (storedName(project) != m_name)
        return failed(QStringLiteral("the member changed the project"));
    // The member cannot delete the project, so it is removed through the backend service instead.
    deleteProject(project);
    return 0;
}

QQuickItem *ProjectMenuScenarios::projectRow(const QUuid &project) const
{
    return findItem(m_window, QStringLiteral("sidebarRow.") + MacSurface::project(project).id());
}

QString ProjectMenuScenarios::rowTitle(const QUuid &project) const
{
    const QString surfaceId = MacSurface::project(project).id();
    for (const MacSidebarRow &row : m_app.shell()->sidebar().rows()) {
        if (row.surfaceId == surfaceId)
            return row.title;
    }
    // Empty when no sidebar row has the project's surface id.
    return {};
}

// The click is tried again while a closing popup still holds the pointer.
bool ProjectMenuScenarios::chooseFromMenu(const QUuid &project, const QString &item)
{
    const QString name = QStringLiteral("contextMenuItem.") + item;
    QQuickItem *entry = nullptr;
    // Up to three attempts. Each fetches the row again and right-clicks it, then waits for the
    // named menu item. The loop stops as soon as the item is found. A row that is not shown ends
    // it with false and no report.
    for (int attempt = 0; attempt < 3 && !entry; ++attempt) {
        QQuickItem *row = projectRow(project);
        if (!isShown(row))
            return false;
        click(m_window, row, Qt::RightButton);
        waitFor([&] { return (entry = findShown(m_window, name)) != nullptr; }, screenTimeoutMs);
    }
    if (!entry)
        return failed(QStringLiteral("the project menu did not offer ") + item) == 0;
    click(m_window, entry);
    return true;
}

bool ProjectMenuScenarios::rename(const QUuid &project, const QString &name)
{
    if (!chooseFromMenu(project, QStringLiteral("Rename Project")))
        return false;
    QQuickItem *field = nullptr;
    if (!waitFor([&] { return (field = findShown(m_window, QStringLiteral("nameSheetField"))); }, screenTimeoutMs))
        return failed(QStringLiteral("the rename sheet did not open")) == 0;
    // The name is written straight into the field's text. The confirm button must then become
    // enabled before it is clicked.
    field->setProperty("text", name);
    QQuickItem *confirm = findShown(m_window, QStringLiteral("nameSheetConfirm"));
    if (!confirm || !waitFor([confirm] { return confirm->isEnabled(); }, screenTimeoutMs))
        return failed(QStringLiteral("the rename sheet cannot be confirmed")) == 0;
    click(m_window, confirm);
    // Success means the sheet's field is gone; otherwise the sheet staying open is reported.
    return waitFor([&] { return !findShown(m_window, QStringLiteral("nameSheetField")); }, screenTimeoutMs)
        || failed(QStringLiteral("the rename sheet stayed open")) == 0;
}

// "Delete Project" from the menu, then Delete in the confirmation; the menu is opened again when a
// click met it while it was still opening.
bool ProjectMenuScenarios::confirmDeletion(const QUuid &project)
{
    // Up to three rounds. If the alert's accept button never appears, Escape dismisses whatever
    // did open and the menu is tried again. A failed menu choice ends at once with false.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!chooseFromMenu(project, QStringLiteral("Delete Project")))
            return false;
        if (answer(QStringLiteral("deleteProjectAlert"), true))
            return true;
        QTest::keyClick(m_window, Qt::Key_Escape);
    }
    return false;
}

bool ProjectMenuScenarios::keysNeverDelete(const QUuid &project)
{
    const QString accept = QStringLiteral("deleteProjectAlert.accept");
    if (!chooseFromMenu(project, QStringLiteral("Delete Project")))
        return false;
    if (!waitFor([&] { return findShown(m_window, accept) != nullptr; }, 5000))
        return failed(QStringLiteral("the deletion alert did not open")) == 0;
    // The keys reach the alert synchronously: a pressed button would have answered it already.
    QTest::keyClick(m_window, Qt::Key_Return);
    // Checked right after Return without waiting: both the shell's deletion flag and the accept
    // button must still be there.
    if (!m_app.shell()->isProjectDeletionPresented() || !findShown(m_window, accept))
        return failed(QStringLiteral("Return answered the deletion alert")) == 0;
    QTest::keyClick(m_window, Qt::Key_Escape);
    if (!waitFor([&] { return !m_app.shell()->isProjectDeletionPresented() && !findShown(m_window, accept); }, 5000))
        return failed(QStringLiteral("Escape did not cancel the deletion alert")) == 0;
    // An empty stored name would mean the project row was deleted by a key.
    if (storedName(project).isEmpty())
        return failed(QStringLiteral("a key deleted the project")) == 0;
    return true;
}

bool ProjectMenuScenarios::answer(const QString &alert, bool accept)
{
    QQuickItem *button = nullptr;
    // The button's name is the alert's name plus ".accept" or ".reject", for example
    // "deleteProjectAlert.accept". A missing button gives false without a report, leaving the
    // decision to the caller.
    const QString name = alert + (accept ? QStringLiteral(".accept") : QStringLiteral(".reject"));
    if (!waitFor([&] { return (button = findShown(m_window, name)); }, screenTimeoutMs))
        return false;
    click(m_window, button);
    return true;
}

bool ProjectMenuScenarios::expectRefusal(const QString &message)
{
    QQuickItem *text = nullptr;
    if (!waitFor([&] { return (text = findShown(m_window, QStringLiteral("sidebarErrorAlert.text"))); }))
        return failed(QStringLiteral("no error was shown for: ") + message) == 0;
    // The alert text must match exactly; a mismatch reports both the shown and the expected text.
    if (text->property("text").toString() != message)
        return failed(QStringLiteral("the error reads \"") + text->property("text").toString()
                      + QStringLiteral("\", not: ") + message)
            == 0;
    // The refusal is dismissed with the alert's accept button, and the method succeeds only once
    // the alert's text has gone.
    return answer(QStringLiteral("sidebarErrorAlert"), true)
        && waitFor([this] { return !findShown(m_window, QStringLiteral("sidebarErrorAlert.text")); }, screenTimeoutMs);
}

QUuid ProjectMenuScenarios::insertProject()
{
    // The project is named `m_name`, so its sidebar title and stored name can be compared with
    // that value.
    return demo_rows::insert(QStringLiteral("projects"),
                             demo_rows::project(m_name, {DemoBackend::maya, DemoBackend::theo}));
}

void ProjectMenuScenarios::deleteProject(const QUuid &id)
{
    zelvor::testing::run(
        DemoBackend::service()->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), id).execute());
}

QString ProjectMenuScenarios::storedName(const QUuid &id)
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("projects"));
    query.select(QStringLiteral("name")).eq(QStringLiteral("id"), id);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    // Empty when no project has this id, which is what the deletion checks rely on.
    if (!rows.is_array() || rows.empty())
        return {};
    return QString::fromStdString(rows[0]["name"].get<std::string>());
}
