/*
 * Runs the "project-page" scenario. It seeds a project with two links, one open task and one
 * completed task, signs in as "pm" and opens the project page. It then drives the page mostly
 * through its objects, using `invokeMethod` calls and property writes on the notes card, links,
 * model, milestone composer and page. Each effect is checked by reading backend rows as JSON text
 * through `storedText`. `m_project` holds the seeded project id for the seeding, the checks and
 * `cleanUp`. `cleanUp` also runs from the destructor, so the rows go even after an early failure
 * return.
 */
#include "ProjectPageScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"

#include <QAbstractItemModel>
#include <QtTest/QTest>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

// Selects the given columns from `table` where `filterColumn` equals `id`, and returns the
// response body as JSON, usually an array of row objects.
Json rowsOf(const QString &table, const QString &select, const QString &filterColumn, const QUuid &id)
{
    auto service = DemoBackend::service();
    auto query = service->from(table);
    query.select(select).eq(filterColumn, id);
    return zelvor::testing::run(service->rest().execute(query)).body.toJson();
}

} // namespace

ProjectPageScenarios::ProjectPageScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("E2E page ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

ProjectPageScenarios::~ProjectPageScenarios()
{
    cleanUp();
}

bool ProjectPageScenarios::handles(const QString &scenario)
{
    return scenario == u"project-page";
}

// The scenario name is ignored, because `handles` accepts only one name.
int ProjectPageScenarios::run(const QString &)
{
    return scenario();
}

QUuid ProjectPageScenarios::insertProject()
{
    Json row = demo_rows::project(m_name, {DemoBackend::maya});
    // One web link and one file link; the link check later requires that only the web link goes
    // and the file link stays.
    row["links"] = Json::array({Json{{"url", "https://example.com/keep"}, {"title", "Keep"}},
                                Json{{"url", "file:///etc/hosts"}, {"title", "Local file"}}});
    return demo_rows::insert(QStringLiteral("projects"), row);
}

QUuid ProjectPageScenarios::insertTask(const QString &title, bool completed)
{
    // The task belongs to `m_project`, so `insertProject` must have set it first. Completed tasks
    // also get a fixed `completed_at`.
    Json row = demo_rows::task(title, m_project);
    row["created_by"] = UuidText::lowerUtf8(DemoBackend::maya);
    row["is_completed"] = completed;
    if (completed)
        row["completed_at"] = "2026-01-01T12:00:00Z";
    return demo_rows::insert(QStringLiteral("tasks"), row);
}

void ProjectPageScenarios::cleanUp()
{
    // A null `m_project` means nothing was seeded or the cleanup already ran. Resetting it at the
    // end makes a second call do nothing.
    if (m_project.isNull())
        return;
    auto admin = DemoBackend::service();
    // Tasks, comments and `tracker_steps` rows filtered on the project id are deleted first, then
    // the project row itself.
    zelvor::testing::run(
        admin->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        admin->from(QStringLiteral("comments")).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        admin->from(QStringLiteral("tracker_steps")).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        admin->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), m_project).execute());
    m_project = QUuid();
}

QObject *ProjectPageScenarios::page() const
{
    QQuickItem *view = findItem(m_window, QStringLiteral("projectPage"));
    return view ? view->property("page").value<QObject *>() : nullptr;
}

bool ProjectPageScenarios::invoke(QObject *target, const char *method, QGenericArgument argument) const
{
    // False for a null target. Otherwise it returns `invokeMethod`'s result, which is false when
    // no matching method exists.
    return target && QMetaObject::invokeMethod(target, method, argument);
}

int ProjectPageScenarios::scenario()
{
    // Set before the tasks are inserted, because `insertTask` reads it.
    m_project = insertProject();
    const QUuid first = insertTask(QStringLiteral("Write brief"), false);
    const QUuid done = insertTask(QStringLiteral("Book venue"), true);
    if (!signInAs(m_window, QStringLiteral("pm")))
        return failed(QStringLiteral("could not sign in as the manager"));
    const QString rowName = QStringLiteral("sidebarRow.") + MacSurface::project(m_project).id();
    if (!waitFor([&] { return isShown(findItem(m_window, rowName)); }))
        return failed(QStringLiteral("the new project is not in the sidebar"));
    click(m_window, findItem(m_window, rowName));
    const QString firstRow = QStringLiteral("projectPage.item.task:") + UuidText::upper(first);
    if (!waitFor([&] { return isShown(findItem(m_window, firstRow)); }))
        return failed(QStringLiteral("the project page does not show its open task"));

    // The tasks band collapses and opens again.
    QQuickItem *band = findItem(m_window, QStringLiteral("task126.tasksSection"));
    if (!band)
        return failed(QStringLiteral("the tasks band is missing"));
    click(m_window, band);
    // The count of the page's column object, or −1 when the page or column is missing, so a
    // missing object never passes as one row.
    const auto columnRows = [this] {
        QObject *column = page() ? page()->property("column").value<QObject *>() : nullptr;
        return column ? column->property("count").toInt() : -1;
    };
    if (!waitFor([&] { return !page()->property("tasksExpanded").toBool() && columnRows() == 1; }, screenTimeoutMs))
        return failed(QStringLiteral("collapsing the tasks band left its rows"));
    // The band item is looked up again rather than reusing `band`.
    click(m_window, findItem(m_window, QStringLiteral("task126.tasksSection")));
    if (!waitFor([&] { return isShown(findItem(m_window, firstRow)); }, screenTimeoutMs))
        return failed(QStringLiteral("opening the tasks band again did not bring its rows back"));

    // Notes: two added, then one edited, deleted and edited again before the writes return.
    QObject *notes = page() ? page()->property("notes").value<QObject *>() : nullptr;
    if (!notes)
        return failed(QStringLiteral("the page has no notes card"));
    // Each note is started, drafted and saved without waiting for the backend in between.
    for (const QString &text : {QStringLiteral("Agenda"), QStringLiteral("Budget")}) {
        invoke(notes, "startAdding");
        notes->setProperty("draft", text);
        invoke(notes, "save");
    }
    if (!waitFor([&] { return notes->property("count").toInt() == 2; }))
        return failed(QStringLiteral("the two notes did not arrive"));
    const QVariantList listed = notes->property("notes").toList();
    // The id of the first listed note is the one edited and then deleted.
    const QString agenda = listed.first().toMap().value(QStringLiteral("id")).toString();
    // Edit and save, remove, then start editing the removed id, all without waiting. This checks
    // that the deleted note stays gone once the edit's write returns.
    invoke(notes, "startEditing", Q_ARG(QString, agenda));
    notes->setProperty("draft", QStringLiteral("Agenda, Monday"));
    invoke(notes, "save");
    invoke(notes, "remove", Q_ARG(QString, agenda));
    invoke(notes, "startEditing", Q_ARG(QString, agenda));
    if (!waitFor([&] {
            const QString stored = storedText(QStringLiteral("projects"), QStringLiteral("project_notes"),
                                              QStringLiteral("id"), m_project);
            // The stored `project_notes` text must hold "Budget" and no "Agenda" at all, which
            // also rules out the edited "Agenda, Monday".
            return notes->property("count").toInt() == 1 && stored.contains(u"Budget") && !stored.contains(u"Agenda");
        }))
        return failed(QStringLiteral("a note deleted right after an edit came back"));
    // An empty `editingId` shows that the editor opened on the deleted note was closed.
    if (!notes->property("editingId").toString().isEmpty())
        return failed(QStringLiteral("the editor of a deleted note stayed open"));

    // A link removed: only the one clicked goes; the file link is plain text.
    QQuickItem *remove = findItem(m_window, QStringLiteral("projectPage.removeLink.link-0"));
    if (!remove)
        return failed(QStringLiteral("the links card has no remove button"));
    // The button shows only under the pointer; a row learns of the pointer only by a move.
    QTest::mouseMove(m_window, QPoint(4, 4));
    // The first move to (4, 4) makes the move onto the button a real change of position. Opacity
    // above 0.99 is taken as the button being fully shown.
    QTest::mouseMove(m_window, remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
    if (!waitFor([remove] { return remove->isEnabled() && remove->opacity() > 0.99; }, screenTimeoutMs))
        return failed(QStringLiteral("the link's remove button did not show under the pointer"));
    click(m_window, remove);
    if (!waitFor([&] {
            const QString stored =
                storedText(QStringLiteral("projects"), QStringLiteral("links"), QStringLiteral("id"), m_project);
            // The stored links must lack the removed web link and still contain the file link.
            return !stored.contains(u"/keep") && stored.contains(u"file:///etc/hosts");
        }))
        return failed(QStringLiteral("removing a link did not remove exactly that link"));

    // A comment posted; a milestone added through the composer with a due date set on its
    // calendar, then completed.
    QObject *model = page()->property("model").value<QObject *>();
    // The comment is posted through the page model and is checked together with the milestone
    // below.
    invoke(model, "submitComment", Q_ARG(QString, QStringLiteral("Looks good")));
    QObject *composer = page()->property("milestoneComposer").value<QObject *>();
    QObject *calendar = composer ? composer->property("datePicker").value<QObject *>() : nullptr;
    if (!calendar)
        return failed(QStringLiteral("the milestones card has no composer"));
    invoke(composer, "startAdding");
    // The draft has a leading space and a trailing newline, and the check requires the stored
    // title to be exactly "Launch".
    composer->setProperty("draft", QStringLiteral(" Launch\n"));
    invoke(composer, "openDueDate");
    if (!waitFor([&] { return calendar->property("isPresented").toBool(); }, screenTimeoutMs))
        return failed(QStringLiteral("the composer's due date calendar did not open"));
    // Setting the calendar's date before submitting must store `due_date` as a string, not null.
    invoke(calendar, "set");
    invoke(composer, "submit");
    if (!waitFor([&] {
            const QString milestone = storedText(QStringLiteral("tracker_steps"), QStringLiteral("title,due_date"),
                                                 QStringLiteral("project_id"), m_project);
            return storedText(QStringLiteral("comments"), QStringLiteral("content"), QStringLiteral("project_id"),
                              m_project)
                       .contains(u"Looks good")
                && milestone.contains(u"\"title\":\"Launch\"") && milestone.contains(u"\"due_date\":\"");
        }))
        return failed(QStringLiteral("the comment or the dated milestone did not reach the backend"));
    // The id is taken from the dumped rows by splitting on quote marks. For `[{"id":"abc"}]` the
    // parts are "[{", "id", ":", "abc", so part 3 is the id. This holds only while the project has
    // a single milestone row.
    const QString milestone =
        storedText(QStringLiteral("tracker_steps"), QStringLiteral("id"), QStringLiteral("project_id"), m_project)
            .section(QLatin1Char('"'), 3, 3);
    // The row is stored before the insert's answer reaches the page; the page lists the milestone,
    // and so can tick it, only once that answer arrives.
    auto *milestones = qobject_cast<QAbstractItemModel *>(model->property("milestones").value<QObject *>());
    if (!milestones)
        return failed(QStringLiteral("the page has no milestone list"));
    const auto listsMilestone = [&] {
        // Searches from row 0 on `milestoneIdRole` for the first row whose id equals `milestone`.
        const QModelIndexList found = milestones->match(
            milestones->index(0, 0), ProjectMilestoneListModel::milestoneIdRole, milestone, 1, Qt::MatchFixedString);
        return !found.isEmpty();
    };
    if (!waitFor(listsMilestone))
        return failed(QStringLiteral("the page did not list the new milestone"));
    invoke(model, "toggleMilestoneById", Q_ARG(QString, milestone));
    // Any "true" in the stored `is_completed` values counts, since the project has only this
    // milestone.
    if (!waitFor([&] {
            return storedText(QStringLiteral("tracker_steps"), QStringLiteral("is_completed"),
                              QStringLiteral("project_id"), m_project)
                .contains(u"true");
        }))
        return failed(QStringLiteral("the milestone was not completed"));

    // Bulk completion with a completed task picked: it stays completed, the open one completes.
    invoke(page(), "setShowsCompletedSection", Q_ARG(bool, true));
    const QString doneRow = QStringLiteral("projectPage.item.completed");
    if (!waitFor([&] { return findItem(m_window, doneRow) != nullptr; }))
        return failed(QStringLiteral("the completed section did not show"));
    invoke(page(), "toggleSelectionMode");
    invoke(page(), "toggleCompletedGroup");
    invoke(page(), "tapRow", Q_ARG(QString, UuidText::upper(first)));
    invoke(page(), "tapRow", Q_ARG(QString, UuidText::upper(done)));
    if (page()->property("pickedCount").toInt() != 2)
        return failed(QStringLiteral("both tasks should be picked"));
    invoke(page(), "bulkComplete");
    // Exactly two "true" values mean both tasks ended completed; a reopened task would leave only
    // one.
    if (!waitFor([&] {
            return storedText(QStringLiteral("tasks"), QStringLiteral("is_completed"), QStringLiteral("project_id"),
                              m_project)
                       .count(u"true")
                == 2;
        }))
        return failed(QStringLiteral("the bulk completion reopened a task or left one open"));
    settleBeforeQuit();
    return 0;
}

QString ProjectPageScenarios::storedText(const QString &table, const QString &column, const QString &filterColumn,
                                         const QUuid &id) const
{
    // The rows are returned as one JSON text, and the checks above match substrings in it, such as
    // `"title":"Launch"`.
    return QString::fromStdString(rowsOf(table, column, filterColumn, id).dump());
}
