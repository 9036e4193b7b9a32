/*
 * Drives one task row of a freshly inserted project through the running application. The test
 * inserts a project and one task with a note through the demo backend, signs in as the manager,
 * and opens the project from the sidebar. It then edits the note in the row's inline detail panel
 * and marks the task a priority from the row's context menu. After each action it polls the
 * backend row through storedTask until the change arrives. m_project and m_task link the inserted
 * rows to the row lookups and to cleanUp, which the destructor runs.
 */
#include "ProjectRowScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacSurface.h"

#include <QtTest/QTest>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

} // namespace

// The eight hex digits taken from a fresh UUID make each run's project name distinct. For example,
// a UUID starting 3f9a0c12 gives "E2E rows 3f9a0c12".
ProjectRowScenarios::ProjectRowScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("E2E rows ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

// Cleanup also runs here when scenario() returns early at a failed step, so the inserted rows do
// not outlive the run.
ProjectRowScenarios::~ProjectRowScenarios()
{
    cleanUp();
}

bool ProjectRowScenarios::handles(const QString &scenario)
{
    return scenario == u"project-task-rows";
}

int ProjectRowScenarios::run(const QString &)
{
    return scenario();
}

QUuid ProjectRowScenarios::insertProject()
{
    // The project is inserted with one demo member, the same user recorded as the task's creator.
    return demo_rows::insert(QStringLiteral("projects"), demo_rows::project(m_name, {DemoBackend::maya}));
}

// The seeded note gives the detail panel its first note row, panelRow.note:0, which editNote and
// scenario() look for.
QUuid ProjectRowScenarios::insertTask(const QString &title)
{
    Json row = demo_rows::task(title, m_project);
    row["created_by"] = UuidText::lowerUtf8(DemoBackend::maya);
    row["notes"] = "Bring the deck";
    return demo_rows::insert(QStringLiteral("tasks"), row);
}

// A null m_project means nothing was inserted or the rows are already gone, so a second call does
// nothing. The tasks that point at the project through project_id are deleted before the project
// row.
void ProjectRowScenarios::cleanUp()
{
    if (m_project.isNull())
        return;
    auto admin = DemoBackend::service();
    zelvor::testing::run(
        admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), m_project).execute());
    m_project = QUuid();
}

// Returns the backend's JSON array as dumped text, for example [{"is_priority":true}]. Callers
// test it with contains() and do not parse it.
QString ProjectRowScenarios::storedTask(const char *column) const
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("tasks"));
    query.select(QString::fromLatin1(column)).eq(QStringLiteral("id"), m_task);
    return QString::fromStdString(zelvor::testing::run(service->rest().execute(query)).body.toJson().dump());
}

// Returns null until the row with the task's upper-case id is shown, so callers poll this.
QQuickItem *ProjectRowScenarios::taskRow() const
{
    return findShown(m_window, QStringLiteral("projectPage.task.") + UuidText::upper(m_task));
}

void ProjectRowScenarios::reveal(QQuickItem *item)
{
    QQuickItem *list = findItem(m_window, QStringLiteral("projectPage.list"));
    if (!item || !list)
        return;
    // The item's top-left corner is mapped into the list's coordinates. If both its top and its
    // bottom lie inside the list's height, it is already in sight.
    const QPointF at = item->mapToItem(list, QPointF(0, 0));
    if (at.y() >= 0 && at.y() + item->height() <= list->height())
        return;
    // Places the item's top a third of the way down the list. With a 600-high list, contentY 100
    // and the item at y 900, the new contentY is 100 + 900 − 200 = 800, which puts the item at y
    // 200.
    list->setProperty("contentY", list->property("contentY").toDouble() + at.y() - list->height() / 3);
    // One drawn frame lets the list's new position take effect before the caller maps coordinates
    // or moves the pointer.
    drawFrames(m_window, 1);
}

// The note row's pencil shows on hover; its field takes the new text and Return saves it.
bool ProjectRowScenarios::editNote(const QString &text)
{
    QQuickItem *panel = findItemIn(taskRow(), QStringLiteral("taskDetailPanel"));
    QQuickItem *row = findItemIn(panel, QStringLiteral("panelRow.note:0"));
    QQuickItem *pencil = findItemIn(row, QStringLiteral("panelRowControls.edit"));
    bool offered = false;
    // Up to three rounds of scroll and hover. A missing pencil skips the loop, which leaves
    // offered false.
    for (int attempt = 0; pencil && attempt < 3 && !offered; ++attempt) {
        reveal(row);
        // Away first: a row learns of the pointer only by a move.
        QTest::mouseMove(m_window, QPoint(4, 4));
        // The hover point is 24 px in from the row's left edge, at half its height.
        QTest::mouseMove(m_window, row->mapToScene(QPointF(24, row->height() / 2)).toPoint());
        offered = waitFor([pencil] { return pencil->isEnabled() && pencil->opacity() > 0; }, screenTimeoutMs);
    }
    if (!offered)
        return failed(QStringLiteral("the panel's note offers no edit")) == 0;
    click(m_window, pencil);
    QQuickItem *field = nullptr;
    if (!waitFor(
            [&] {
                field = findItemIn(row, QStringLiteral("panelRow.editField"));
                return field && field->hasActiveFocus();
            },
            screenTimeoutMs))
        return failed(QStringLiteral("the note's edit field did not take the focus")) == 0;
    // Select-all first, so the typed text replaces the old note rather than adding to it.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    typeText(m_window, text);
    QTest::keyClick(m_window, Qt::Key_Return);
    // Returns as soon as Return is sent. Checking the save is left to the caller's backend poll.
    return true;
}

bool ProjectRowScenarios::chooseFromRowMenu(const QString &entry)
{
    const QString name = QStringLiteral("taskMenu.") + entry;
    QQuickItem *item = nullptr;
    // Each attempt looks up the row again, scrolls it into view, and right-clicks 20 px below its
    // top. It returns false, without reporting, if the row disappears or the entry never shows.
    for (int attempt = 0; attempt < 3 && !item; ++attempt) {
        QQuickItem *row = taskRow();
        if (!row)
            return false;
        reveal(row);
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier,
                          row->mapToScene(QPointF(row->width() / 2, 20)).toPoint());
        waitFor([&] { return (item = findShown(m_window, name)) != nullptr; }, screenTimeoutMs);
    }
    if (!item)
        return false;
    click(m_window, item);
    return true;
}

int ProjectRowScenarios::scenario()
{
    // The rows are inserted before sign-in, and their ids are kept for the later row lookups and
    // backend checks.
    m_project = insertProject();
    m_task = insertTask(QStringLiteral("Plan the offsite"));
    if (!signInAs(m_window, QStringLiteral("pm")))
        return failed(QStringLiteral("could not sign in as the manager"));
    const QString sidebarRow = QStringLiteral("sidebarRow.") + MacSurface::project(m_project).id();
    if (!waitFor([&] { return isShown(findItem(m_window, sidebarRow)); }))
        return failed(QStringLiteral("the new project is not in the sidebar"));
    click(m_window, findItem(m_window, sidebarRow));
    if (!waitFor([&] { return taskRow() != nullptr; }))
        return failed(QStringLiteral("the project page does not show its task"));

    // A click on the row opens its detail panel inline, where the note is edited.
    QQuickItem *row = taskRow();
    // Clicks the same point, 20 px below the row's top at its horizontal middle, that the context
    // menu uses later.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier,
                      row->mapToScene(QPointF(row->width() / 2, 20)).toPoint());
    if (!waitFor([&] { return isShown(findItemIn(taskRow(), QStringLiteral("panelRow.note:0"))); }, screenTimeoutMs))
        return failed(QStringLiteral("a click on the row did not open its detail panel"));
    if (!editNote(QStringLiteral("Bring the new deck")))
        return 1;
    if (!waitFor([&] { return storedTask("notes").contains(u"Bring the new deck"); }))
        return failed(QStringLiteral("the note edited in the row's panel did not reach the backend"));

    // The row's context menu runs one of the shared task actions on it.
    if (!chooseFromRowMenu(QStringLiteral("togglePriority")))
        return failed(QStringLiteral("the row's context menu offers no priority entry"));
    if (!waitFor([&] { return storedTask("is_priority").contains(u"true"); }))
        return failed(QStringLiteral("the context menu's priority entry did not mark the task"));
    settleBeforeQuit();
    return 0;
}
