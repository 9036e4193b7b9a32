/*
 * Runs the task panel scenarios end to end against the demo backend. Each scenario inserts its own
 * task, named with a per-run marker; the refused case also inserts a project and an organisation.
 * It then signs in through the sign-in screen, opens the task's panel and works it through
 * TaskPanelDriver. Results are checked where the user sees them, and where they are stored by
 * querying the backend directly with the service client. The ids and organisation name kept in the
 * members are what cleanUp deletes, and the destructor runs it whatever the outcome; each scenario
 * returns 0 only when every check passed.
 */
#include "TaskPanelScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/TaskRepository.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"
#include "ui/taskdetail/MacTaskAttachmentsCard.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <cstdio>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

// The column's text, or an empty string when the row is not an object or the column is missing or
// not a string; subtasks, notes and description are stored as text, so checks on them compare
// against or search within that text.
QString text(const Json &row, const char *column)
{
    return row.is_object() && row.contains(column) && row[column].is_string()
        ? QString::fromStdString(row[column].get<std::string>())
        : QString();
}

} // namespace

// The marker is "E2E panel " followed by the first eight characters of a new UUID's hex text, so
// each run's rows have names of their own; task titles and the organisation name start with it.
TaskPanelScenarios::TaskPanelScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window), m_panel(window),
      m_marker(QStringLiteral("E2E panel ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

TaskPanelScenarios::~TaskPanelScenarios()
{
    // Deletes what the scenario inserted, also when it returned early on a failure.
    cleanUp();
}

bool TaskPanelScenarios::handles(const QString &scenario)
{
    return scenario == u"task-panel-content" || scenario == u"task-panel-refused" || scenario == u"task-panel-schedule"
        || scenario == u"task-panel-files" || scenario == u"task-panel-live";
}

int TaskPanelScenarios::run(const QString &scenario)
{
    if (scenario == u"task-panel-content")
        return content();
    if (scenario == u"task-panel-refused")
        return refused();
    if (scenario == u"task-panel-schedule")
        return schedule();
    if (scenario == u"task-panel-live")
        return live();
    // Any other name falls through to files, so run is meant only for names that handles accepts.
    return files();
}

// The manager renames the task from its row, then edits a subtask, a note and a link in the panel.
int TaskPanelScenarios::content()
{
    // A fresh task in DemoBackend::websiteRelaunch assigned to DemoBackend::maya, with the
    // subtasks, note and link that insertTask stores.
    m_taskId = insertTask(DemoBackend::websiteRelaunch, DemoBackend::maya);
    if (!signInAs(QStringLiteral("pm")) || !openPanel())
        return 1;

    const QString title = m_marker + QStringLiteral(" renamed");
    // The rename is reached from the task row's context menu, not from the panel.
    if (!m_panel.chooseFromTaskMenu(m_taskId, QStringLiteral("rename")))
        return failed(QStringLiteral("the task menu offers no rename"));
    QQuickItem *field = nullptr;
    // Two waits: first for the editor field to be shown, then for it to take the focus, so the
    // Ctrl+A and typing go into it.
    if (!waitFor([&] { return (field = findShown(m_window, QStringLiteral("inlineTitleEditor.field"))); },
                 screenTimeoutMs)
        || !waitFor([&] { return field->hasActiveFocus(); }, screenTimeoutMs))
        return failed(QStringLiteral("the title editor did not open with the focus"));
    m_panel.replaceFocusedText(title);
    QTest::keyClick(m_window, Qt::Key_Return);
    // Checked on the backend with waitFor's default timeout, since the save is asynchronous.
    if (!waitFor([&] { return text(storedTask(), "title") == title; }))
        return failed(QStringLiteral("the new title did not reach the backend"));

    // subtask:1 is the second of the two subtasks insertTask stores, "Review".
    if (!m_panel.editRow(QStringLiteral("subtask:1"), QStringLiteral("Review the deck")))
        return 1;
    if (!waitFor([&] { return text(storedTask(), "subtasks").contains(QStringLiteral("Review the deck")); }))
        return failed(QStringLiteral("the edited subtask did not reach the backend"));
    if (!m_panel.editRow(QStringLiteral("note:0"), QStringLiteral("Bring the new deck")))
        return 1;
    if (!waitFor([&] { return text(storedTask(), "notes") == QStringLiteral("Bring the new deck"); }))
        return failed(QStringLiteral("the edited note did not reach the backend: ") + text(storedTask(), "notes"));
    if (!m_panel.editRow(QStringLiteral("link:0"), QStringLiteral("https://example.com/plan")))
        return 1;
    if (!waitFor(
            [&] { return text(storedTask(), "description").contains(QStringLiteral("https://example.com/plan")); }))
        return failed(QStringLiteral("the edited link did not reach the backend"));
    // The stored subtasks text must still hold the first subtask's quoted "Draft", showing that
    // the edit replaced one entry and kept the other.
    if (text(storedTask(), "subtasks").contains(QStringLiteral("\"Draft\"")) == false)
        return failed(QStringLiteral("the other subtask was lost"));
    return 0;
}

// The member's project moves to another organisation while the panel is open (a change they are no
// longer told about, as they no longer see it): their next edit is refused by the backend, undone
// in the panel and explained.
int TaskPanelScenarios::refused()
{
    m_organization = m_marker + QStringLiteral(" Partners");
    // The slug is the name lower-cased with spaces turned to hyphens: "E2E panel ab12cd34
    // Partners" gives "e2e-panel-ab12cd34-partners".
    const QString slug = m_organization.toLower().replace(u' ', u'-');
    // Inserted with the service client, not through the app; cleanUp removes it by name.
    zelvor::testing::run(DemoBackend::service()
                             ->from(QStringLiteral("organizations"))
                             .insert(Json{{"name", m_organization.toStdString()}, {"slug", slug.toStdString()}})
                             .execute());
    // A project of its own with two members, so moving it away leaves the shared demo projects
    // untouched.
    m_projectId = insertProject({DemoBackend::maya, DemoBackend::theo});
    m_taskId = insertTask(m_projectId, DemoBackend::theo);
    if (!signInAs(QStringLiteral("member")) || !openPanel())
        return 1;
    // Only after the panel is open is the project moved to the new organisation and its member
    // list emptied, directly on the backend, so the app still shows the task when the edit is
    // made.
    zelvor::testing::run(
        DemoBackend::service()
            ->from(QStringLiteral("projects"))
            .update(Json{{"organization_name", m_organization.toStdString()}, {"member_ids", Json::array()}})
            .eq(QStringLiteral("id"), m_projectId)
            .execute());

    // editRow only checks that the edit closed; the refusal is read from the toast and the row
    // below.
    if (!m_panel.editRow(QStringLiteral("subtask:1"), QStringLiteral("Taken over")))
        return 1;
    if (!waitFor([&] { return !m_panel.toastText().isEmpty(); }))
        return failed(QStringLiteral("the refused edit was not explained"));
    QQuickItem *row = nullptr;
    // The panel must show the subtask's earlier text "Review" again, not the refused one.
    if (!waitFor([&] {
            row = m_panel.panelItem(QStringLiteral("panelRow.subtask:1"));
            QQuickItem *label = row ? findItemIn(row, QStringLiteral("panelRow.text")) : nullptr;
            return label && label->property("text").toString() == QStringLiteral("Review");
        }))
        return failed(QStringLiteral("the refused edit was not undone in the panel"));
    // Nor may the backend hold the refused text.
    if (text(storedTask(), "subtasks").contains(QStringLiteral("Taken over")))
        return failed(QStringLiteral("the backend took the refused edit"));
    return 0;
}

// A due date and a weekly repeat through the editor, then a status update.
int TaskPanelScenarios::schedule()
{
    m_taskId = insertTask(DemoBackend::websiteRelaunch, DemoBackend::maya);
    if (!signInAs(QStringLiteral("pm")) || !openPanel())
        return 1;

    QQuickItem *tomorrow = nullptr;
    // Clicks the due date chip until the editor's Tomorrow button shows, keeping that button in
    // tomorrow.
    if (!m_panel.clickUntil(m_panel.panelItem(QStringLiteral("panelDueDateRow.chip")), [&] {
            return (tomorrow = findShown(m_window, QStringLiteral("taskDueDateEditor.tomorrow"))) != nullptr;
        }))
        return failed(QStringLiteral("the due date editor did not open"));
    // The date chosen with Tomorrow is expected on the backend with a time of 12:00:00.
    if (!m_panel.clickUntil(tomorrow,
                            [&] { return text(storedTask(), "due_date").contains(QStringLiteral("12:00:00")); }))
        return failed(QStringLiteral("the due date did not reach the backend at noon: ")
                      + text(storedTask(), "due_date"));
    QQuickItem *repeat = findShown(m_window, QStringLiteral("taskDueDateEditor.repeat"));
    // The repeat control is looked for only after a date is set, and must become enabled.
    if (!repeat || !waitFor([repeat] { return repeat->isEnabled(); }, screenTimeoutMs))
        return failed(QStringLiteral("the repeat menu is not offered once a date is set"));
    // Position of Weekly in the control's string list model; -1 when it has none.
    const int weekly = static_cast<int>(repeat->property("model").toStringList().indexOf(QStringLiteral("Weekly")));
    if (weekly < 0)
        return failed(QStringLiteral("the repeat menu has no Weekly"));
    // Emits the control's activated signal with that index, as choosing the entry would, instead
    // of opening its menu.
    QMetaObject::invokeMethod(repeat, "activated", Q_ARG(int, weekly));
    // Stored in lower case as weekly.
    if (!waitFor([&] { return text(storedTask(), "recurrence_frequency") == QStringLiteral("weekly"); }))
        return failed(QStringLiteral("the weekly repeat did not reach the backend"));
    QQuickItem *done = findShown(m_window, QStringLiteral("taskDueDateEditor.done"));
    if (!done)
        return failed(QStringLiteral("the due date editor has no Done"));
    if (!m_panel.clickUntil(done, [&] { return !findShown(m_window, QStringLiteral("taskDueDateEditor.done")); }))
        return failed(QStringLiteral("Done did not close the due date editor"));

    // The activity follows what was just done, without the panel being opened again: each entry
    // comes back over the realtime feed, as late as a loaded backend sends it.
    QQuickItem *activity = m_panel.panelItem(QStringLiteral("updates.activityToggle"));
    // At least two entries: one for the due date, one for the repeat.
    if (!activity || !waitFor([activity] { return activity->property("count").toInt() >= 2; }))
        return failed(QStringLiteral("the panel's activity did not list the due date and the repeat"));

    QQuickItem *post = m_panel.panelItem(QStringLiteral("updates.postField"));
    // Clicks the updates section's add button until the post field has the focus; fails if either
    // item is missing.
    if (!post || !m_panel.clickUntil(m_panel.panelItem(QStringLiteral("panelSection.updates.add")), [post] {
            return post->hasActiveFocus();
        }))
        return failed(QStringLiteral("the post field did not take the focus"));
    m_panel.typeText(QStringLiteral("Deck is ready"));
    QTest::keyClick(m_window, Qt::Key_Return);
    // Exactly one status update row for this task, carrying the typed message.
    if (!waitFor([&] {
            const Json rows = storedRows(QStringLiteral("status_updates"));
            return rows.is_array() && rows.size() == 1 && text(rows[0], "message") == QStringLiteral("Deck is ready");
        }))
        return failed(QStringLiteral("the status update did not reach the backend"));
    // Listed once the answer to the post arrives, which may come well after the backend stored it.
    QQuickItem *list = m_panel.panelItem(QStringLiteral("updates.list"));
    if (!list || !waitFor([list] { return list->property("count").toInt() == 1; }))
        return failed(QStringLiteral("the panel does not list the posted update"));
    return 0;
}

// An image and a text file through the file chooser, each previewed in the app and removed after
// the panel's confirmation; then the task is deleted through the page's confirmation.
int TaskPanelScenarios::files()
{
    // Removed with its files when files returns.
    QTemporaryDir folder;
    const QString imagePath = folder.filePath(QStringLiteral("mock-up.png"));
    // A 64 by 48 image of one colour, saved in the format its .png extension names.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString textPath = folder.filePath(QStringLiteral("agenda.txt"));
    QFile agenda(textPath);
    // Any failure writing either file ends the scenario before anything is inserted on the
    // backend.
    if (!image.save(imagePath) || !agenda.open(QIODevice::WriteOnly) || agenda.write("Agenda: launch review\n") < 0)
        return failed(QStringLiteral("could not write the files to attach"));
    agenda.close();

    m_taskId = insertTask(DemoBackend::websiteRelaunch, DemoBackend::maya);
    if (!signInAs(QStringLiteral("pm")) || !openPanel())
        return 1;

    struct File {
        QString path, name, previewItem;
    };
    // Each file with the name the panel lists for it and the object name of the item that previews
    // it.
    const QList<File> files{{imagePath, QStringLiteral("mock-up.png"), QStringLiteral("attachmentPreview.image")},
                            {textPath, QStringLiteral("agenda.txt"), QStringLiteral("attachmentPreview.text")}};
    for (const File &file : files) {
        // The count before this upload, so each file is checked as one row more.
        const std::size_t before = storedRows(QStringLiteral("task_attachments")).size();
        if (!m_panel.clickPanelItem(QStringLiteral("panelSection.attachments.add")))
            return 1;
        QQuickItem *section = m_panel.panelItem(QStringLiteral("panelSection.attachments"));
        // The chooser and the card are children of the attachments section; both must exist and
        // the chooser must become visible.
        QObject *chooser = section ? section->findChild<QObject *>(QStringLiteral("attachments.chooser")) : nullptr;
        auto *card = section ? section->findChild<MacTaskAttachmentsCard *>() : nullptr;
        if (!chooser || !card || !waitFor([chooser] { return chooser->property("visible").toBool(); }, screenTimeoutMs))
            return failed(QStringLiteral("the file chooser did not open"));
        // The desktop's file chooser is not ours to drive: it is closed, and the file it would
        // hand over goes to the card as its accept does.
        QMetaObject::invokeMethod(chooser, "reject");
        if (!waitFor([chooser] { return !chooser->property("visible").toBool(); }, screenTimeoutMs))
            return failed(QStringLiteral("the file chooser did not close"));
        // Hands the card the file's local URL, which starts the upload.
        card->attach(QUrl::fromLocalFile(file.path));
        if (!waitFor([&] { return storedRows(QStringLiteral("task_attachments")).size() == before + 1; }))
            return failed(QStringLiteral("the attached file did not reach the backend: ") + file.name);
        // The card lists the file and offers the next one only once its list has come back from
        // the backend after the upload, a round trip of its own.
        if (!waitFor([&] { return attachmentsListed(static_cast<int>(before) + 1); }))
            return failed(QStringLiteral("the panel did not list the attached file: ") + file.name);
    }

    // remaining is 2 and then 1, so attachmentRow.1 is removed first and attachmentRow.0 second.
    for (int remaining = 2; remaining > 0; --remaining) {
        QQuickItem *row = nullptr;
        // The last row first, so that each removal leaves the rows before it in place.
        const QString rowName = QStringLiteral("attachmentRow.%1").arg(remaining - 1);
        if (!waitFor([&] { return (row = m_panel.panelItem(rowName)) != nullptr; }))
            return failed(QStringLiteral("the panel lists no attachment"));
        QQuickItem *previewButton = findItemIn(row, QStringLiteral("attachmentRow.preview"));
        // The row's name picks the matching entry of files, so the right preview item and content
        // are checked whichever file sits in that row.
        const QString name = row->property("name").toString();
        const auto file = std::find_if(files.cbegin(), files.cend(), [&](const File &f) { return f.name == name; });
        if (file == files.cend())
            return failed(QStringLiteral("an attachment of another name: ") + name);
        QQuickItem *shown = nullptr;
        const auto previewShown = [&] { return (shown = findShown(m_window, file->previewItem)) != nullptr; };
        // Clicked again only while the click did not take: the download runs as long as a loaded
        // backend needs, and a click that lands just as the preview opens closes it again.
        const QString attachmentId = row->property("attachmentId").toString();
        // The click counts as taken once the preview shows or the model is preparing a preview of
        // this row's attachment; the preview itself is then waited for with the default timeout.
        const bool previewing = m_panel.clickUntil(previewButton, [&] {
            return previewShown() || previewPreparing(attachmentId);
        }) && waitFor(previewShown);
        // Before failing, prints the card's preview kind, error message and attachment count to
        // stderr, with none or -1 for what is missing.
        if (!previewing) {
            QQuickItem *title = findShown(m_window, QStringLiteral("attachmentPreview.name"));
            QQuickItem *image = findItem(m_window, QStringLiteral("attachmentPreview.image"));
            QQuickItem *section = m_panel.panelItem(QStringLiteral("panelSection.attachments"));
            auto *card = section ? section->findChild<MacTaskAttachmentsCard *>() : nullptr;
            std::fprintf(stderr, "preview kind \"%s\", error \"%s\", rows %d\n",
                         card ? qPrintable(card->property("previewKind").toString()) : "none",
                         card ? qPrintable(card->property("errorMessage").toString()) : "none",
                         card && card->viewModel() ? card->viewModel()->property("attachmentCount").toInt() : -1);
            return failed(QStringLiteral("no preview of %1 (preview title \"%2\", image visible %3, size %4x%5)")
                              .arg(name, title ? title->property("text").toString() : QStringLiteral("none"))
                              .arg(image ? image->isVisible() : false)
                              .arg(image ? image->width() : -1)
                              .arg(image ? image->height() : -1));
        }
        // The text preview must show the line written to agenda.txt.
        if (file->previewItem.endsWith(QStringLiteral("text"))
            && !shown->property("text").toString().contains(QStringLiteral("Agenda: launch review")))
            return failed(QStringLiteral("the text preview does not show the file"));
        // The image preview is waited on until its status property reaches 1.
        if (file->previewItem.endsWith(QStringLiteral("image"))
            && !waitFor([shown] { return shown->property("status").toInt() == 1; }))
            return failed(QStringLiteral("the image preview did not load"));
        // Closed with its close button; the preview counts as closed once its name item is no
        // longer shown.
        if (!m_panel.clickUntil(findShown(m_window, QStringLiteral("attachmentPreview.close")),
                                [&] { return !findShown(m_window, QStringLiteral("attachmentPreview.name")); }))
            return failed(QStringLiteral("the preview did not close"));

        QQuickItem *remove = findItemIn(row, QStringLiteral("attachmentRow.remove"));
        m_panel.reveal(row);
        bool hovered = false;
        // Up to four hovers at the row's centre, each waiting for the button's isRevealed
        // property.
        for (int attempt = 0; remove && attempt < 4 && !hovered; ++attempt) {
            // Away first: a row learns of the pointer only by a move.
            QTest::mouseMove(m_window, QPoint(4, 4));
            QTest::mouseMove(m_window, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
            hovered = waitFor([remove] { return remove->property("isRevealed").toBool(); }, screenTimeoutMs);
        }
        // The button fades in: clicked only once fully shown, as a user sees it. Moving the pointer
        // again would start the fade anew, so the fade is waited for as long as it takes.
        const bool revealed =
            hovered && waitFor([remove] {
                return remove->isVisible() && remove->isEnabled() && qFuzzyCompare(remove->opacity(), 1.0);
            });
        if (!revealed)
            return failed(
                QStringLiteral("the remove button of ") + name
                + QStringLiteral(" did not show on hover (visible %1, opacity %2, removable %3, row %4x%5 at %6)")
                      .arg(remove ? remove->isVisible() : false)
                      .arg(remove ? remove->opacity() : -1)
                      .arg(row->property("removable").toBool())
                      .arg(row->width())
                      .arg(row->height())
                      .arg(row->mapToScene(QPointF(0, 0)).y()));
        QQuickItem *confirm = nullptr;
        // A click on remove must bring up the panel's confirmation and not remove at once.
        if (!m_panel.clickUntil(
                remove, [&] { return (confirm = findShown(m_window, QStringLiteral("panelConfirmation.confirm"))); }))
            return failed(QStringLiteral("the removal was not confirmed first"));
        // Confirming must leave remaining - 1 attachment rows: 1 after the first pass, 0 after the
        // second.
        if (!m_panel.clickUntil(confirm, [&] {
                return storedRows(QStringLiteral("task_attachments")).size() == static_cast<std::size_t>(remaining - 1);
            }))
            return failed(QStringLiteral("the removed attachment is still on the backend: ") + name);
        // The row is gone from the backend before the file is from storage, and the panel takes
        // one removal at a time: the next waits until this one has ended in the panel.
        if (!waitFor([&] { return attachmentsListed(remaining - 1); }))
            return failed(QStringLiteral("the panel still lists the removed attachment: ") + name);
    }

    // The task is deleted from its row's context menu, and the page asks for confirmation.
    if (!m_panel.chooseFromTaskMenu(m_taskId, QStringLiteral("delete")))
        return failed(QStringLiteral("the task menu offers no delete"));
    QQuickItem *confirm = nullptr;
    if (!waitFor([&] { return (confirm = findShown(m_window, QStringLiteral("tasksPage.deleteConfirm"))); },
                 screenTimeoutMs))
        return failed(QStringLiteral("the deletion was not confirmed first"));
    // storedTask returns a null Json once no row with the task's id is left.
    if (!m_panel.clickUntil(confirm, [&] { return storedTask().is_null(); }))
        return failed(QStringLiteral("the deleted task is still on the backend"));
    // With the task gone, its panel must close.
    if (!waitFor([&] { return !findItem(m_window, QStringLiteral("taskDetailPanel")); }))
        return failed(QStringLiteral("the deleted task's panel stayed open"));
    return 0;
}

// Theo renames the task and adds a subtask while the manager has it open with a note half edited:
// the open panel shows both without a reload, and the note keeps what she typed and saves it.
int TaskPanelScenarios::live()
{
    m_taskId = insertTask(DemoBackend::websiteRelaunch, DemoBackend::maya);
    if (!signInAs(QStringLiteral("pm")) || !openPanel())
        return 1;
    // The note is left mid edit: its text is replaced, but Return is not pressed yet.
    QQuickItem *field = m_panel.openRowEdit(QStringLiteral("note:0"));
    if (!field)
        return 1;
    const QString draft = QStringLiteral("Bring the final deck");
    m_panel.replaceFocusedText(draft);

    // Theo's own signed-in session, so the TaskRepository below writes as him and not as the app's
    // user.
    const auto theo = DemoBackend::signedIn(QStringLiteral("theo"));
    TaskRepository theirs(*theo);
    const QString title = m_marker + QStringLiteral(" by Theo");
    zelvor::testing::run(theirs.renameTask(m_taskId, title));
    // The full subtask list, with a third entry, Rehearse, after the two insertTask stored.
    zelvor::testing::run(
        theirs.updateSubtasks(m_taskId,
                              QStringLiteral(R"([{"text":"Draft","done":true},{"text":"Review","done":false},)"
                                             R"({"text":"Rehearse","done":false}])")));

    // The new title must show on the task's row in the page.
    if (!waitFor([&] {
            QQuickItem *shown = findItemIn(shownTaskRow(m_window, m_taskId), QStringLiteral("taskRow.title"));
            return shown && shown->property("text").toString() == title;
        }))
        return failed(QStringLiteral("Theo's title did not reach the open task"));
    // The third subtask, index 2, must show in the open panel.
    if (!waitFor([&] {
            QQuickItem *label =
                findItemIn(m_panel.panelItem(QStringLiteral("panelRow.subtask:2")), QStringLiteral("panelRow.text"));
            return label && label->property("text").toString() == QStringLiteral("Rehearse");
        }))
        return failed(QStringLiteral("Theo's subtask did not reach the open panel"));
    // The edit field must still have the focus and the typed draft, not the note as reloaded with
    // Theo's change.
    if (!field->hasActiveFocus() || field->property("text").toString() != draft)
        return failed(QStringLiteral("the note being edited did not keep what was typed: ")
                      + field->property("text").toString());

    // Return now saves the draft.
    QTest::keyClick(m_window, Qt::Key_Return);
    if (!waitFor([&] { return text(storedTask(), "notes") == draft; }))
        return failed(QStringLiteral("the edited note did not reach the backend: ") + text(storedTask(), "notes"));
    const Json stored = storedTask();
    // Saving the note must leave Theo's subtasks and title as stored.
    if (!text(stored, "subtasks").contains(QStringLiteral("Rehearse")) || text(stored, "title") != title)
        return failed(QStringLiteral("saving the note undid Theo's change"));
    return 0;
}

QUuid TaskPanelScenarios::insertTask(const QUuid &project, const QUuid &assignee)
{
    // The demo task row, named with the marker, in the given project.
    Json row = demo_rows::task(m_marker, project);
    row["assignee_ids"] = Json::array({UuidText::lowerUtf8(assignee)});
    // Subtasks and links go in as JSON text in string columns, which is why the checks search
    // within their text; Draft is done and Review is open.
    row["subtasks"] = R"([{"text":"Draft","done":true},{"text":"Review","done":false}])";
    row["notes"] = "Bring the deck";
    row["description"] = R"([{"url":"https://example.com/spec","title":"Spec"}])";
    row["created_by"] = UuidText::lowerUtf8(DemoBackend::maya);
    return demo_rows::insert(QStringLiteral("tasks"), row);
}

QUuid TaskPanelScenarios::insertProject(const QList<QUuid> &members)
{
    // A project named with the marker, with the given member ids.
    return demo_rows::insert(QStringLiteral("projects"), demo_rows::project(m_marker, members));
}

TaskDetailViewModel *TaskPanelScenarios::panelModel() const
{
    // The view model is reached through the attachments card of the open panel, so it is null when
    // the panel or its attachments section is not shown.
    QQuickItem *section = m_panel.panelItem(QStringLiteral("panelSection.attachments"));
    auto *card = section ? section->findChild<MacTaskAttachmentsCard *>() : nullptr;
    return card ? card->viewModel() : nullptr;
}

bool TaskPanelScenarios::attachmentsListed(int count) const
{
    const TaskDetailViewModel *model = panelModel();
    // Listed only when the count matches and neither an upload nor a removal is under way, so the
    // next step does not overlap one still running.
    return model && model->attachments().size() == count && !model->isUploadingAttachment()
        && !model->removingAttachmentId();
}

bool TaskPanelScenarios::previewPreparing(const QString &attachmentId) const
{
    const TaskDetailViewModel *model = panelModel();
    // The model's preparing id is turned to upper-case text to compare with the row's attachmentId
    // property.
    return model && model->preparingPreviewAttachmentId()
        && UuidText::upper(*model->preparingPreviewAttachmentId()) == attachmentId;
}

Json TaskPanelScenarios::storedTask() const
{
    // Reads the task straight from the backend with the service client, not through the app; the
    // first row, or a null Json when none matches.
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("tasks"));
    query.select().eq(QStringLiteral("id"), m_taskId);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    return rows.is_array() && !rows.empty() ? rows[0] : Json();
}

Json TaskPanelScenarios::storedRows(const QString &table) const
{
    auto service = DemoBackend::service();
    auto query = service->from(table);
    // All rows of the table that belong to this task, returned as the response body.
    query.select().eq(QStringLiteral("task_id"), m_taskId);
    return zelvor::testing::run(service->rest().execute(query)).body.toJson();
}

bool TaskPanelScenarios::signInAs(const QString &role)
{
    const std::optional<DemoAccount> account = demoAccount(role);
    // Fails if the role has no demo account, the sign-in is not accepted, the workspace does not
    // load or the realtime workspace does not settle, in that order.
    if (!account || !submitSignIn(m_window, account->email, account->password) || !waitForLoadedWorkspace(m_window)
        || !settleRealtimeWorkspace())
        return failed(QStringLiteral("could not sign in as ") + role) == 0;
    return true;
}

bool TaskPanelScenarios::openPanel()
{
    // Switches the shell to the Tasks surface.
    m_app.shell()->select(MacSurface(MacSurface::Kind::tasks).id());
    QQuickItem *pageItem = nullptr;
    if (!waitFor([&] {
            pageItem = findItem(m_window, QStringLiteral("tasksPage"));
            QQuickItem *row = shownTaskRow(m_window, m_taskId);
            // Needs both the page shown and the task's row present.
            return isShown(pageItem) && row;
        }))
        return failed(QStringLiteral("the Tasks page does not list the task")) == 0;
    QObject *page = qvariant_cast<QObject *>(pageItem->property("page"));
    // The row is tapped through the page object's tapRow with the task's upper-case id, not by a
    // click.
    QMetaObject::invokeMethod(page, "tapRow", Q_ARG(QString, UuidText::upper(m_taskId)));
    // The panel counts as open once its second subtask row, which insertTask always stores,
    // exists.
    if (!waitFor([this] { return m_panel.panelItem(QStringLiteral("panelRow.subtask:1")) != nullptr; }))
        return failed(QStringLiteral("the task's panel did not open")) == 0;
    return true;
}

int TaskPanelScenarios::failed(const QString &reason) const
{
    return e2e::failed(reason);
}

void TaskPanelScenarios::cleanUp()
{
    // Each delete runs only for what the scenario set: the task first, then its project, then the
    // organisation by name.
    auto service = DemoBackend::service();
    if (!m_taskId.isNull())
        zelvor::testing::run(
            service->from(QStringLiteral("tasks")).remove().eq(QStringLiteral("id"), m_taskId).execute());
    if (!m_projectId.isNull())
        zelvor::testing::run(
            service->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), m_projectId).execute());
    if (!m_organization.isEmpty())
        zelvor::testing::run(service->from(QStringLiteral("organizations"))
                                 .remove()
                                 .eq(QStringLiteral("name"), m_organization)
                                 .execute());
}
