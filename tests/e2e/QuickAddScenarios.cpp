/*
 * Adds tasks through the quick-add composer in two ways and checks the results in the backend and
 * in the local store. First, Ctrl+N opens the composer. typeAndPick then types fragments into the
 * title and clicks the suggestion chips that set project, people, due day and pipeline lane.
 * submitAndWaitForClose sends Return. storedTask finds the task by exact title, and heldInStore
 * checks the local store. Second, a child process started with --add-selection hands its text to
 * this instance, which opens the composer with the first line as the title and the rest as the
 * note. A due day picked in the month calendar must come back as noon UTC. removeTasks deletes by
 * the m_marker prefix.
 */
#include "QuickAddScenarios.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/SingleInstanceServer.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "store/MacDataStore.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

// Builds a chip's object name. For example, prefix "project-" with an id gives
// "quickAddSuggestion.project-" followed by the id in upper case.
QString suggestionOf(const char *prefix, const QUuid &id)
{
    return QStringLiteral("quickAddSuggestion.") + QString::fromUtf8(prefix) + UuidText::upper(id);
}

} // namespace

// m_marker starts every title created here, so removeTasks can find them all by prefix.
QuickAddScenarios::QuickAddScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_marker(QStringLiteral("E2E quick ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

bool QuickAddScenarios::handles(const QString &scenario)
{
    return scenario == u"quick-add";
}

int QuickAddScenarios::run(const QString &)
{
    if (!signInAs(m_window, QStringLiteral("pm")))
        return failed(QStringLiteral("could not sign in as the manager"));
    settleWorkspace();

    // From the File menu's shortcut.
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    if (!waitFor([&] { return findShown(m_window, QStringLiteral("quickAddTitle")) != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("Ctrl+N did not open the composer"));
    const QString title = m_marker + QStringLiteral(" hero copy");
    // Each fragment is typed onto the end of the title and its chip is clicked. A picked chip
    // takes its word out of the title, so after all five the title is expected to read exactly
    // title, which storedTask then looks up. The last fragment picks a lane in a user's pipeline,
    // which heldInStore checks as a pipeline rank.
    if (!typeAndPick(title + QStringLiteral(" web"), suggestionOf("project-", DemoBackend::websiteRelaunch))
        || !typeAndPick(QStringLiteral("@the"), suggestionOf("person-", DemoBackend::theo))
        || !typeAndPick(QStringLiteral("@pri"), suggestionOf("person-", DemoBackend::priya))
        || !typeAndPick(QStringLiteral("tom"), QStringLiteral("quickAddSuggestion.shortcut-tomorrow"))
        || !typeAndPick(QStringLiteral("pip"), suggestionOf("pipeline-", DemoBackend::theo)))
        return 1;
    if (!submitAndWaitForClose())
        return 1;
    std::optional<QUuid> task;
    // The backend lookup uses the default wait and gives the task's id for the store check that
    // follows.
    if (!waitFor([&] { return (task = storedTask(title)).has_value(); }))
        return failed(QStringLiteral("the task did not reach the backend"));
    if (!waitFor([&] { return heldInStore(*task, DemoBackend::websiteRelaunch, DemoBackend::theo); }))
        return failed(QStringLiteral("the task is not in its project and Theo's lane"));

    // From another launch's selected text: the first line is the title, the rest its note.
    const QString selected = m_marker + QStringLiteral(" from selection");
    // The running application holds the launch claim, as the installed program's start takes it:
    // the second launch then hands its text to this one.
    const QString socketPath = zelvor::instance::SingleInstanceServer::defaultSocketPath();
    zelvor::instance::InstanceLock claim(socketPath);
    claim.tryClaim();
    // A newline separates the two parts of the argument: "… from selection" becomes the title and
    // "Call the client first" the note.
    QProcess launch;
    launch.start(QString::fromUtf8(ZELVOR_APP_BINARY),
                 {QStringLiteral("--add-selection"), selected + QStringLiteral("\nCall the client first")});
    QQuickItem *field = nullptr;
    // The composer must show exactly the first line. If it does not, the child's standard error is
    // added to the failure message.
    if (!waitFor([&] {
            field = findShown(m_window, QStringLiteral("quickAddTitle"));
            return field && field->property("text").toString() == selected;
        }))
        return failed(QStringLiteral("zelvor --add-selection did not open the composer with its text: ")
                      + QString::fromUtf8(launch.readAllStandardError()));
    // Waits up to 30 seconds for the child process to exit after the handoff.
    launch.waitForFinished(30000);
    if (!typeAndPick(QStringLiteral(" web"), suggestionOf("project-", DemoBackend::websiteRelaunch)))
        return 1;
    // No time is typed here, so the due date comes only from the calendar pick.
    const std::optional<QDate> dueDay = pickDueDayFromCalendar();
    if (!dueDay)
        return 1;
    if (!submitAndWaitForClose())
        return 1;
    QString notes;
    QString dueDate;
    // The note must equal the selection's second line exactly, with no newline or title text left
    // over.
    if (!waitFor([&] { return storedTask(selected, &notes, &dueDate).has_value(); })
        || notes != u"Call the client first")
        return failed(QStringLiteral("the selected text did not become the task and its note"));
    // The application runs in UTC here: noon of the picked day.
    const QDateTime due = QDateTime::fromString(dueDate, Qt::ISODateWithMs);
    // Comparing both sides in UTC makes the check independent of the offset written into due_date.
    if (due.toUTC() != QDateTime(*dueDay, QTime(12, 0), QTimeZone::utc()))
        return failed(QStringLiteral("the day picked in the calendar is not the task's due date: ") + dueDate);
    // The tasks are deleted only on this success path.
    removeTasks();
    return 0;
}

// Types into the focused title and clicks the suggestion once it shows. The suggestion took when
// its word left the title: a list closed for any other reason also hides the chip.
bool QuickAddScenarios::typeAndPick(const QString &text, const QString &suggestion)
{
    QQuickItem *field = findShown(m_window, QStringLiteral("quickAddTitle"));
    if (!field)
        return failed(QStringLiteral("the composer's title is gone")) == 0;
    field->forceActiveFocus();
    // Sends one key click per Latin-1 character, the same way a user types into the focused field.
    for (const char c : text.toLatin1())
        QTest::keyClick(m_window, c);
    QQuickItem *chip = nullptr;
    if (!waitFor([&] { return (chip = findShown(m_window, suggestion)) != nullptr; }, screenTimeoutMs))
        return failed(QStringLiteral("no suggestion ") + suggestion + QStringLiteral(" after ") + text) == 0;
    // The word is the last space-separated part. " web" gives "web", "@the" gives "@the", and
    // "tom" gives "tom".
    const QString word = text.section(u' ', -1);
    click(m_window, chip);
    // Success means the title no longer ends with that word. A mismatch reports the title as it
    // then reads.
    return waitFor([&] { return !field->property("text").toString().endsWith(word); }, screenTimeoutMs)
        || failed(QStringLiteral("the suggestion ") + suggestion + QStringLiteral(" was not applied to ")
                  + field->property("text").toString())
        == 0;
}

std::optional<QDate> QuickAddScenarios::pickDueDayFromCalendar()
{
    // The path is due chip, then due editor, then its date field, then the month calendar, then
    // cell 20. Each step must show before the next click.
    QQuickItem *chip = findShown(m_window, QStringLiteral("quickAddDueChip"));
    if (!chip) {
        failed(QStringLiteral("the composer shows no due chip"));
        return std::nullopt;
    }
    click(m_window, chip);
    QQuickItem *field = nullptr;
    if (!waitFor([&] { return (field = findShown(m_window, QStringLiteral("quickAddDueDate"))); }, screenTimeoutMs)) {
        failed(QStringLiteral("the due chip opened no due editor"));
        return std::nullopt;
    }
    click(m_window, field);
    // The grid's first week holds the 1st, so its 20th cell falls inside the month.
    QQuickItem *day = nullptr;
    if (!waitFor([&] { return (day = findShown(m_window, QStringLiteral("taskMonthCalendar.day.20"))); },
                 screenTimeoutMs)) {
        failed(QStringLiteral("the date field opened no month calendar"));
        return std::nullopt;
    }
    // The calendar opens on this month while the draft has no due date.
    const QDate today = QDate::currentDate();
    // The date combines the current year and month with the cell's dayNumber. isInMonth is checked
    // next, so a cell from a neighbouring month fails instead of giving a wrong date.
    const QDate picked(today.year(), today.month(), day->property("dayNumber").toInt());
    if (!day->property("isInMonth").toBool()) {
        failed(QStringLiteral("the calendar's 20th cell is not in the month it shows"));
        return std::nullopt;
    }
    click(m_window, day);
    if (!waitFor(
            [&] {
                // Picking the day is expected to close the calendar by itself and mark the chip as
                // set.
                return !findShown(m_window, QStringLiteral("taskMonthCalendar.day.20"))
                    && chip->property("isSet").toBool();
            },
            screenTimeoutMs)) {
        failed(QStringLiteral("picking a day did not close the calendar and set the due date"));
        return std::nullopt;
    }
    // Escape closes the due editor that is still open.
    QTest::keyClick(m_window, Qt::Key_Escape);
    if (!waitFor([&] { return !findShown(m_window, QStringLiteral("quickAddDueDate")); }, screenTimeoutMs)) {
        failed(QStringLiteral("Escape did not close the due editor"));
        return std::nullopt;
    }
    // Focus goes back to the title, so the Return in submitAndWaitForClose reaches the composer.
    if (QQuickItem *title = findShown(m_window, QStringLiteral("quickAddTitle")))
        title->forceActiveFocus();
    return picked;
}

// Return without suggestions adds the task; the sheet closes when the backend has it.
bool QuickAddScenarios::submitAndWaitForClose()
{
    QTest::keyClick(m_window, Qt::Key_Return);
    // Uses the default wait rather than screenTimeoutMs, because closing depends on the backend
    // round trip.
    return waitFor([&] { return !findShown(m_window, QStringLiteral("quickAddTitle")); })
        || failed(QStringLiteral("the composer did not close after Return")) == 0;
}

bool QuickAddScenarios::heldInStore(const QUuid &task, const QUuid &project, const QUuid &lane) const
{
    // Reads a snapshot of the local store for the demo user. The task must be among its active
    // tasks with the expected project, and it must have a pipeline rank for the lane user.
    const TaskStoreSnapshot snapshot = m_app.services()->store.makeTaskStoreSource(DemoBackend::maya).snapshot();
    bool inProject = false;
    for (const TaskItem &held : snapshot.activeTasks)
        inProject = inProject || (held.id == task && held.projectId == project);
    bool inLane = false;
    for (const TaskPipelineRank &rank : snapshot.pipelineRanks)
        inLane = inLane || (rank.taskId == task && rank.userId == lane);
    return inProject && inLane;
}

// Matches the exact title and reads only the first row returned. A notes or due_date value that is
// not a string, such as null, comes back as an empty QString. A null out-pointer skips that value.
std::optional<QUuid> QuickAddScenarios::storedTask(const QString &title, QString *notes, QString *dueDate) const
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("tasks"));
    query.select(QStringLiteral("id,notes,due_date")).eq(QStringLiteral("title"), title);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    if (!rows.is_array() || rows.empty())
        return std::nullopt;
    const auto text = [&](const char *key) {
        return rows[0][key].is_string() ? QString::fromStdString(rows[0][key].get<std::string>()) : QString();
    };
    if (notes)
        *notes = text("notes");
    if (dueDate)
        *dueDate = text("due_date");
    return UuidText::parse(QString::fromStdString(rows[0]["id"].get<std::string>()));
}

void QuickAddScenarios::removeTasks()
{
    auto service = DemoBackend::service();
    // Activity entries and then tasks are deleted by the m_marker prefix, which matches both
    // titles created in run().
    zelvor::testing::run(service->from(QStringLiteral("activity_log"))
                             .remove()
                             .like(QStringLiteral("target_name"), m_marker + u'*')
                             .execute());
    zelvor::testing::run(
        service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), m_marker + u'*').execute());
}
