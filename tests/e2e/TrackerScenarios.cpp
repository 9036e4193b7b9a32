/*
 * Runs the single "trackers" scenario against the demo backend. It inserts a project of its own,
 * signs in as the manager and opens that project from the sidebar. Through the project's trackers
 * card it then creates a tracker, counts it up and down, and opens the workspace's Trackers page.
 * After each UI step it waits for the UI and, where the step writes data, for the backend rows.
 * The project's id in m_project is what storedCount and cleanUp query by, and the destructor
 * removes the inserted rows however the run ends.
 */
#include "TrackerScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

} // namespace

// The eight hex characters cut from a fresh UUID give each run's project its own name.
TrackerScenarios::TrackerScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("E2E trackers ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

// Running cleanUp here means the rows this run inserted go on every early failure return as well
// as on success.
TrackerScenarios::~TrackerScenarios()
{
    cleanUp();
}

bool TrackerScenarios::handles(const QString &scenario)
{
    return scenario == u"trackers";
}

// The demo member list passed to the project decides who may see it; only the project row is
// inserted, with no tasks or trackers.
QUuid TrackerScenarios::insertProject()
{
    return demo_rows::insert(QStringLiteral("projects"), demo_rows::project(m_name, {DemoBackend::maya}));
}

// Deletes the project's trackers first and then the project row, using the service client rather
// than a signed-in user.
void TrackerScenarios::cleanUp()
{
    // Nothing was inserted yet, or cleanUp already ran: there is nothing to remove.
    if (m_project.isNull())
        return;
    auto admin = DemoBackend::service();
    zelvor::testing::run(
        admin->from(QStringLiteral("cycle_trackers")).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), m_project).execute());
    // Clearing the id makes a second call do nothing.
    m_project = QUuid();
}

// The trackers card's "section" object is what holds the editor, the error message and the
// removeOne command; it is null until the project page has drawn the card.
QObject *TrackerScenarios::section() const
{
    QQuickItem *card = findItem(m_window, QStringLiteral("projectTrackersCard"));
    return card ? card->property("section").value<QObject *>() : nullptr;
}

// Reads the backend's count for this project's tracker.
std::optional<qint64> TrackerScenarios::storedCount() const
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("cycle_trackers"));
    query.select(QStringLiteral("current_count,project_id,name")).eq(QStringLiteral("project_id"), m_project);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    // Anything other than exactly one row gives nullopt. A comparison such as storedCount() == 0
    // is then false, so waits keep polling while no tracker has been saved and never pass when
    // several exist.
    if (!rows.is_array() || rows.size() != 1)
        return std::nullopt;
    return rows.at(0).at("current_count").get<qint64>();
}

// Only one scenario is handled, so the name is not looked at.
int TrackerScenarios::run(const QString &)
{
    m_project = insertProject();
    if (!signInAs(m_window, QStringLiteral("pm")))
        return failed(QStringLiteral("could not sign in as the manager"));
    // The sidebar row's object name is built from the project's surface id, the same name used
    // later to click back to the project.
    const QString rowName = QStringLiteral("sidebarRow.") + MacSurface::project(m_project).id();
    if (!waitFor([&] { return isShown(findItem(m_window, rowName)); }))
        return failed(QStringLiteral("the new project is not in the sidebar"));
    click(m_window, findItem(m_window, rowName));
    // A non-null section only appears once the project page and its trackers card are drawn.
    if (!waitFor([&] { return section() != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("the project page has no trackers card"));

    // A new tracker through the page's "Add tracker" and the editor sheet.
    QQuickItem *card = findItem(m_window, QStringLiteral("projectTrackersCard"));
    // Invoked on the card directly, as the card's Add tracker action.
    QMetaObject::invokeMethod(card, "addTracker");
    // Filled in inside the wait's lambda, so after a successful wait it points at the open editor.
    QObject *editor = nullptr;
    if (!waitFor(
            [&] {
                // The editor is taken from the section, and the wait also needs the name field
                // shown so that typing reaches it.
                editor = section()->property("editor").value<QObject *>();
                return editor && isShown(findItem(m_window, QStringLiteral("task116.trackerName")));
            },
            screenTimeoutMs))
        return failed(QStringLiteral("Add tracker did not open the editor"));
    click(m_window, findItem(m_window, QStringLiteral("task116.trackerName")));
    typeText(m_window, QStringLiteral("Posts"));
    // The cycle and the target are set as properties on the editor object instead of through its
    // controls; only the name goes through the keyboard.
    editor->setProperty("cycle", QStringLiteral("weekly"));
    editor->setProperty("targetText", QStringLiteral("500"));
    click(m_window, findItem(m_window, QStringLiteral("task116.saveTracker")));
    // A tracker that was just created counts zero, and the section's editor becoming null shows
    // that the sheet closed after saving.
    if (!waitFor([&] { return storedCount() == 0 && section()->property("editor").value<QObject *>() == nullptr; }))
        return failed(QStringLiteral("the tracker was not created, or the editor stayed open"));

    // Two quick clicks both count; one down takes one off.
    auto service = DemoBackend::service();
    auto idQuery = service->from(QStringLiteral("cycle_trackers"));
    idQuery.select(QStringLiteral("id")).eq(QStringLiteral("project_id"), m_project);
    // The tracker's id is known only to the backend, so it is read back to find the card's row for
    // it.
    const Json created = zelvor::testing::run(service->rest().execute(idQuery)).body.toJson();
    if (!created.is_array() || created.size() != 1)
        return failed(QStringLiteral("the backend holds no single tracker of the project"));
    // The stored id text is upper-cased before parsing; an unreadable id gives nullopt.
    const std::optional<QUuid> createdId =
        UuidText::parse(QString::fromStdString(created.at(0).at("id").get<std::string>()).toUpper());
    if (!createdId)
        return failed(QStringLiteral("the new tracker's id is unreadable"));
    // Row names use the upper-case form of the id, as built here.
    const QString trackerId = UuidText::upper(*createdId);
    QQuickItem *add = nullptr;
    // findShown returns only a visible item, so the wait also covers the row being laid out.
    if (!waitFor([&] { return (add = findShown(m_window, QStringLiteral("trackerRow.add.") + trackerId)) != nullptr; },
                 screenTimeoutMs))
        return failed(QStringLiteral("the card shows no row for the new tracker"));
    // The two clicks come with no wait between them; only a stored count of 2 shows that neither
    // was lost.
    click(m_window, add);
    click(m_window, add);
    if (!waitFor([&] { return storedCount() == 2; }))
        return failed(QStringLiteral("two quick clicks did not both count"));
    // Takes one off through the section's removeOne with the upper-case id, so the expected stored
    // count goes from 2 to 1.
    QMetaObject::invokeMethod(section(), "removeOne", Q_ARG(QString, trackerId));
    if (!waitFor([&] { return storedCount() == 1; }))
        return failed(QStringLiteral("removing one did not reach the backend"));
    // The counting must also leave the section with an empty error message.
    if (!section()->property("errorMessage").toString().isEmpty())
        return failed(QStringLiteral("the card reports an error after counting"));

    // The editor is open when its page goes: the Trackers page replaces the project's.
    QMetaObject::invokeMethod(card, "addTracker");
    // The editor is opened a second time and left open for the page switch that follows.
    if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("task116.trackerName"))); }, screenTimeoutMs))
        return failed(QStringLiteral("Add tracker did not open the editor a second time"));

    // The Trackers page lists what needs attention across the workspace: the seeded overdue quota.
    m_app.shell()->select(QStringLiteral("trackers"));
    // Selecting "trackers" on the shell swaps the project page, and with it the open editor, for
    // the Trackers page.
    if (!waitFor([&] { return isShown(findItem(m_window, QStringLiteral("trackersPage"))); }, screenTimeoutMs))
        return failed(QStringLiteral("the Trackers page did not open"));
    const QString overdue = QStringLiteral("trackersPage.tracker.60000000-0000-4000-8000-000000000011");
    // The workspace-wide page must list this seeded tracker row as well as the run's own.
    if (!waitFor([&] { return isShown(findItem(m_window, overdue)); }, screenTimeoutMs))
        return failed(QStringLiteral("the Trackers page does not list the overdue quota"));

    // The sheet that went with its page left nothing over the window: a click reaches the sidebar.
    click(m_window, findItem(m_window, rowName));
    // Clicking the project's sidebar row again only succeeds if nothing left over the window
    // catches the click, so a section reappearing is the check.
    if (!waitFor([&] { return section() != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("a click after the editor went did not open the project"));
    // Zero is the scenario's success status.
    return 0;
}
