/*
 * Runs the my-home scenario. It seeds a personal task for Maya, signs in as the manager and opens
 * My Home. It then completes and reopens that task from its rows, and creates and deletes a
 * personal project through its sheet and menu, checking each step against the backend through the
 * task and project repositories. Every name the run writes starts with m_name, and the destructor
 * deletes those rows by that prefix however run returns. shownInList scrolls the home list so rows
 * without a delegate yet can be found.
 */
#include "HomeScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "store/MacDataStore.h"
#include "ui/shell/MacShellController.h"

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

// Linear search of the store's projects by exact name; the first match is returned.
std::optional<Project> heldProjectNamed(const QString &name)
{
    for (const Project &project : appServices().store.state().projects) {
        if (project.name == name)
            return project;
    }
    return std::nullopt;
}

} // namespace

HomeScenarios::HomeScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("E2E home ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

// Cleanup runs on destruction rather than at the end of run, so it also happens after a failure.
HomeScenarios::~HomeScenarios()
{
    cleanUp();
}

bool HomeScenarios::handles(const QString &scenario)
{
    return scenario == u"my-home";
}

// The scenario name is ignored, because handles accepts only one.
int HomeScenarios::run(const QString &)
{
    // Placed in Maya's personal bucket and marked as created by her; the id is kept in m_task for
    // later checks.
    Json row = demo_rows::task(m_name + QStringLiteral(" water the plants"), DemoBackend::mayaPersonalBucket);
    row["created_by"] = UuidText::lowerUtf8(DemoBackend::maya);
    m_task = demo_rows::insert(QStringLiteral("tasks"), row);
    if (!signInAs(m_window, QStringLiteral("pm")))
        return 1;
    m_app.shell()->select(QStringLiteral("myHome"));
    if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("homePage.list"))); }))
        return failed(QStringLiteral("My Home did not show its sections"));
    // Stops at the first nonzero status, so createAndDelete runs only after the task part passes.
    if (const int status = completeAndReopen())
        return status;
    return createAndDelete();
}

// The list makes delegates only for the rows in view: it is scrolled until the named one shows.
QQuickItem *HomeScenarios::shownInList(const QString &name)
{
    if (QQuickItem *shown = findShown(m_window, name))
        return shown;
    QQuickItem *list = findItem(m_window, QStringLiteral("homePage.list"));
    if (!list)
        return nullptr;
    // Each index from 0 to count - 1 is positioned in turn and the name is searched again; after a
    // full pass without a match the result is null.
    const int count = list->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));
        if (QQuickItem *shown = findShown(m_window, name))
            return shown;
    }
    return nullptr;
}

// Fetches the task fresh from the backend. A missing task always gives false, and an unset
// completion flag counts as not completed.
bool HomeScenarios::storedCompletion(bool completed) const
{
    const std::optional<TaskItem> stored =
        zelvor::testing::run(TaskRepository(*DemoBackend::service()).fetchTaskIfExists(m_task));
    return stored && stored->isCompleted.value_or(false) == completed;
}

int HomeScenarios::completeAndReopen()
{
    const QString rowName = QStringLiteral("homeTask.") + UuidText::upper(m_task);
    QQuickItem *row = nullptr;
    if (!waitFor([&] { return (row = shownInList(rowName)) != nullptr; }))
        return failed(QStringLiteral("the personal task has no row"));
    // A click on the row opens the task's detail panel beneath it; a second click closes it. The
    // first opening compiles the panel's files, which takes long on a loaded machine.
    click(m_window, findItemIn(row, QStringLiteral("taskRow.title")));
    if (!waitFor([&] { return isShown(findItemIn(row, QStringLiteral("taskDetailPanel"))); }))
        return failed(QStringLiteral("the personal task did not open its detail panel"));
    click(m_window, findItemIn(row, QStringLiteral("taskRow.title")));
    if (!waitFor([&] { return !isShown(findItemIn(row, QStringLiteral("taskDetailPanel"))); }, screenTimeoutMs))
        return failed(QStringLiteral("the personal task's detail panel did not close"));
    // The click's effect is checked in the backend, not in the store.
    click(m_window, findItemIn(row, QStringLiteral("taskRow.checkbox")));
    if (!waitFor([&] { return storedCompletion(true); }))
        return failed(QStringLiteral("completing the personal task was not saved"));

    QQuickItem *eye = nullptr;
    // Completed tasks stay hidden until the eye is clicked; their band must then be disclosed
    // before the row can show again.
    if (!waitFor([&] { return (eye = shownInList(QStringLiteral("homeBand.eye"))) != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("the Tasks band has no show-completed button"));
    click(m_window, eye);
    QQuickItem *completedBand = nullptr;
    if (!waitFor([&] { return (completedBand = shownInList(QStringLiteral("homeBand.disclosure"))) != nullptr; }))
        return failed(QStringLiteral("the completed tasks did not load"));
    click(m_window, completedBand);
    // row is searched for again, because the completed list draws its own row under the same name.
    if (!waitFor([&] { return (row = shownInList(rowName)) != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("the completed list does not show the task"));
    click(m_window, findItemIn(row, QStringLiteral("taskRow.checkbox")));
    if (!waitFor([&] { return storedCompletion(false); }))
        return failed(QStringLiteral("reopening the personal task was not saved"));
    return 0;
}

int HomeScenarios::createAndDelete()
{
    QQuickItem *add = nullptr;
    if (!waitFor([&] { return (add = shownInList(QStringLiteral("homeBand.add.addProject"))) != nullptr; },
                 screenTimeoutMs))
        return failed(QStringLiteral("the Personal Projects band has no add button"));
    click(m_window, add);
    QQuickItem *nameField = nullptr;
    if (!waitFor(
            [&] { return (nameField = findShown(m_window, QStringLiteral("personalProjectSheet.name"))) != nullptr; },
            screenTimeoutMs))
        return failed(QStringLiteral("the personal project sheet did not open"));
    // The field is given focus explicitly before the name is typed.
    nameField->forceActiveFocus();
    const QString projectName = m_name + QStringLiteral(" Garage");
    typeText(m_window, projectName);
    QTest::keyClick(m_window, Qt::Key_Return);
    std::optional<Project> created;
    // Waits for the store to hold a project with exactly the typed name; its id drives the rest of
    // the steps.
    if (!waitFor([&] { return (created = heldProjectNamed(projectName)).has_value(); }))
        return failed(QStringLiteral("the personal project was not created"));

    QQuickItem *bar = nullptr;
    if (!waitFor([&] {
            // created holds a value here, since the wait above succeeded.
            return (bar = shownInList(QStringLiteral("homeProject.") + UuidText::upper(created->id))) != nullptr;
        }))
        return failed(QStringLiteral("My Home does not list the new personal project"));
    click(m_window, findItemIn(bar, QStringLiteral("homeProject.menu")));
    QQuickItem *remove = nullptr;
    if (!waitFor([&] { return (remove = findShown(m_window, QStringLiteral("homeProjectMenu.delete"))) != nullptr; },
                 screenTimeoutMs))
        return failed(QStringLiteral("the project's menu did not open"));
    click(m_window, remove);
    QQuickItem *accept = nullptr;
    if (!waitFor(
            [&] { return (accept = findShown(m_window, QStringLiteral("homePage.deleteAlert.accept"))) != nullptr; },
            screenTimeoutMs))
        return failed(QStringLiteral("the deletion was not confirmed first"));
    click(m_window, accept);
    const QUuid projectId = created->id;
    // Passes once no project with this name is held in the store.
    if (!waitFor([&] { return !heldProjectNamed(projectName); }))
        return failed(QStringLiteral("My Home still holds the deleted project"));
    // Any exception from the fetch is taken as the project being gone; a project returned by the
    // fetch fails the run.
    try {
        zelvor::testing::run(ProjectRepository(*DemoBackend::service()).fetchProject(projectId));
        return failed(QStringLiteral("the personal project is still in the backend"));
    } catch (const std::exception &) {
    }
    return 0;
}

// Deletes the run's activity entries, tasks and projects by the prefix pattern; the seeded task
// and the created project both carry m_name.
void HomeScenarios::cleanUp()
{
    auto service = DemoBackend::service();
    const QString pattern = m_name + u'*';
    zelvor::testing::run(
        service->from(QStringLiteral("activity_log")).remove().like(QStringLiteral("target_name"), pattern).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), pattern).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("projects")).remove().like(QStringLiteral("name"), pattern).execute());
}
