/*
 * Tests the Status Updates page in layers: the texts it shows, the list model that flattens
 * project groups into section, project, bucket and task rows, and the page itself over a view
 * model holding one task. Text tests are plain calls. List tests feed an Input to setGroups and
 * read rows by role under QAbstractItemModelTester. Page tests build the view model with a fixed
 * clock, regroup it and hand it to the page through Parts. They then drive renames, expansion, the
 * pending delete command and the row menu, checking what the page and the model report.
 */
#include "ui/statusupdates/MacStatusUpdatesPage.h"
#include "models/TaskItem.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "ui/statusupdates/MacStatusUpdatesListModel.h"
#include "ui/statusupdates/MacStatusUpdatesPageTexts.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Only id and title are set; tests that need a project set projectId themselves, as OneTaskPage
// does.
TaskItem taskCalled(const QString &title)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = title;
    return task;
}

} // namespace

TEST(MacStatusUpdatesPageTextsTest, CountsAndConfirmationsSayHowManyTasks)
{
    // No updates gives an empty subtitle rather than a zero count.
    EXPECT_EQ(MacStatusUpdatesPageTexts::subtitle(0), "");
    EXPECT_EQ(MacStatusUpdatesPageTexts::subtitle(1), "1 task with new updates");
    EXPECT_EQ(MacStatusUpdatesPageTexts::subtitle(12), "12 tasks with new updates");
    // One task reads "This task"; more read "These N tasks" with the number.
    EXPECT_EQ(MacStatusUpdatesPageTexts::markAllConfirmationMessage(1),
              "This task will leave Status Updates until somebody posts again.");
    EXPECT_EQ(MacStatusUpdatesPageTexts::markAllConfirmationMessage(2),
              "These 2 tasks will leave Status Updates until somebody posts again.");

    TaskItem repeating = taskCalled(QStringLiteral("Standup notes"));
    repeating.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    // A copy of the recurring task, marked done, stands for a finished occurrence.
    TaskItem doneOccurrence = repeating;
    doneOccurrence.isCompleted = true;
    // With no task the title falls back to the generic question; with one it quotes the title in
    // curly quotes.
    EXPECT_EQ(MacStatusUpdatesPageTexts::deleteConfirmationTitle(std::nullopt), "Delete task?");
    EXPECT_EQ(MacStatusUpdatesPageTexts::deleteConfirmationTitle(repeating), "Delete \u201CStandup notes\u201D?");
    // Only an active recurring task warns about future occurrences; a completed occurrence and a
    // task that does not repeat get the short message.
    EXPECT_EQ(MacStatusUpdatesPageTexts::deleteConfirmationMessage(repeating),
              "Deleting an active recurring task stops its future occurrences. Completed occurrences stay in "
              "history. This cannot be undone.");
    EXPECT_EQ(MacStatusUpdatesPageTexts::deleteConfirmationMessage(doneOccurrence), "This cannot be undone.");
    EXPECT_EQ(MacStatusUpdatesPageTexts::deleteConfirmationMessage(taskCalled(QStringLiteral("x"))),
              "This cannot be undone.");
}

TEST(MacStatusUpdatesPageTextsTest, ContentShowsTheListWheneverThereAreGroups)
{
    struct Case {
        TaskViewLoadState state;
        bool hasGroups;
        const char *content;
    };
    // Groups switch to the list while loading or after an error, yet idle shows the spinner even
    // with groups. Without groups, loading shows the spinner, loaded shows empty and an error
    // shows the error.
    const Case cases[] = {
        {TaskViewLoadState::idle(), true, "spinner"},
        {TaskViewLoadState::loading(), false, "spinner"},
        {TaskViewLoadState::loading(), true, "list"},
        {TaskViewLoadState::loaded(), false, "empty"},
        {TaskViewLoadState::error(QStringLiteral("Offline")), false, "error"},
        {TaskViewLoadState::error(QStringLiteral("Offline")), true, "list"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacStatusUpdatesPageTexts::content(c.state, c.hasGroups).toStdString(), c.content);
    EXPECT_EQ(MacStatusUpdatesPageTexts::bucketTitle(MacUpdatesBucket::thisWeek), "This Week");
}

TEST(MacStatusUpdatesListModelTest, EachProjectListsItsNonEmptyBucketsInOrderAndOneTaskChangesOneRow)
{
    ensureQtApp();
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Website");
    StatusUpdatesProjectGroup group;
    group.project = project;
    // Only the older and today buckets are filled; the others stay empty and get no row.
    group.older = {taskCalled(QStringLiteral("old"))};
    group.today = {taskCalled(QStringLiteral("new")), taskCalled(QStringLiteral("newer"))};

    MacStatusUpdatesListModel rows;
    // Fatal makes any inconsistency in the model's signals or indexes stop the test at once.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    MacStatusUpdatesListModel::Input input;
    input.groups = {group};
    rows.setGroups(input);
    QStringList shown;
    for (int row = 0; row < rows.count(); ++row) {
        const QModelIndex index = rows.index(row);
        const QString kind = index.data(MacStatusUpdatesListModel::kindRole).toString();
        // Tasks show their title, buckets their title and task count, sections their label, and
        // anything else (here the project row) its name.
        shown.append(kind == QStringLiteral("task") ? index.data(MacStatusUpdatesListModel::titleRole).toString()
                         : kind == QStringLiteral("bucket")
                         ? index.data(MacStatusUpdatesListModel::bucketTitleRole).toString() + u' '
                             + index.data(MacStatusUpdatesListModel::countRole).toString()
                         : kind == QStringLiteral("section")
                         ? index.data(MacStatusUpdatesListModel::sectionLabelRole).toString()
                         : index.data(MacStatusUpdatesListModel::projectNameRole).toString());
    }
    // The heading comes first, labelled Projects when no sidebar sections are given, then the
    // project, then each non-empty bucket followed by its tasks, with Today before Older.
    EXPECT_EQ(shown, QStringList({"Projects", "Website", "Today 2", "new", "newer", "Older 1", "old"}));

    int changed = 0;
    // changed adds up the rows each dataChanged spans, so one signal over two rows would count 2.
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changed += to.row() - from.row() + 1; });
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [] { ADD_FAILURE() << "the list was reset"; });
    group.today[0].title = QStringLiteral("renamed");
    input.groups = {group};
    rows.setGroups(input);
    // Renaming one task touches only its own row, with no reset.
    EXPECT_EQ(changed, 1);
    // Row 3 is the first task under Today, the one renamed.
    EXPECT_EQ(rows.index(3).data(MacStatusUpdatesListModel::titleRole).toString(), "renamed");
}

// Each project sits under the project picker's heading it belongs to, and its title bar names that
// heading as its parent; the first project of a heading is marked so it gets no top padding.
TEST(MacStatusUpdatesListModelTest, ProjectsSitUnderThePickersHeadingsWithTheirParentKinds)
{
    ensureQtApp();
    const auto projectOf = [](const char *name, const char *organization) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QString::fromLatin1(name);
        project.organizationName = QString::fromLatin1(organization);
        return project;
    };
    const Project design = projectOf("Design", "Acme");
    const Project website = projectOf("Website", "Acme");
    const Project mobile = projectOf("Mobile", "Acme");
    const Project partner = projectOf("Partner work", "Orbit");
    QList<StatusUpdatesProjectGroup> groups;
    for (const Project &project : {design, website, mobile, partner}) {
        StatusUpdatesProjectGroup group;
        group.project = project;
        // Each project gets one task today; website also gets an older one, so the Acme heading
        // counts 4 tasks and Orbit 1.
        group.today = {taskCalled(project.name + QStringLiteral(" task"))};
        if (project.id == website.id)
            group.older = {taskCalled(QStringLiteral("older"))};
        groups.append(group);
    }
    SidebarSection brand;
    brand.id = QStringLiteral("brand");
    brand.organizationName = QStringLiteral("Acme");
    brand.label = QStringLiteral("Brand");
    // Section membership is matched as lowercase uuid text, listing website before design.
    brand.projectIds = {UuidText::lower(website.id), UuidText::lower(design.id)};

    struct Case {
        const char *name;
        std::optional<QList<SidebarSection>> sections;
        QStringList shown; // headings "label count (external)", title bars "name: parent kind, first"
    };
    // Without sections the Acme projects sit under Projects with kind projects. With the Brand
    // section, Mobile, in no section, is listed before Website and Design, which keep the
    // projectIds order. Orbit gets its own external heading and kind externalOrganization in both
    // cases.
    const Case cases[] = {
        {"one flat list",
         std::nullopt,
         {"Projects 4", "Design: Projects projects first", "Website: Projects projects", "Mobile: Projects projects",
          "Orbit 1 external", "Partner work: Orbit externalOrganization first"}},
        {"sidebar sections",
         QList<SidebarSection>{brand},
         // Projects in no section join the first one.
         {"Brand 4", "Mobile: Brand section first", "Website: Brand section", "Design: Brand section",
          "Orbit 1 external", "Partner work: Orbit externalOrganization first"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MacStatusUpdatesListModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        MacStatusUpdatesListModel::Input input;
        input.groups = groups;
        // With Acme as the input organization, Orbit's project is the external one.
        input.organizationName = QStringLiteral("Acme");
        // The flat case passes std::nullopt here.
        input.sidebarSections = c.sections;
        rows.setGroups(input);
        QStringList shown;
        for (int row = 0; row < rows.count(); ++row) {
            const QModelIndex index = rows.index(row);
            const QString kind = index.data(MacStatusUpdatesListModel::kindRole).toString();
            if (kind == QStringLiteral("section"))
                shown.append(index.data(MacStatusUpdatesListModel::sectionLabelRole).toString() + u' '
                             + index.data(MacStatusUpdatesListModel::countRole).toString()
                             + (index.data(MacStatusUpdatesListModel::isExternalRole).toBool() ? " external" : ""));
            else if (kind == QStringLiteral("project"))
                shown.append(index.data(MacStatusUpdatesListModel::projectNameRole).toString() + QStringLiteral(": ")
                             + index.data(MacStatusUpdatesListModel::parentLabelRole).toString() + u' '
                             + index.data(MacStatusUpdatesListModel::parentKindRole).toString()
                             + (index.data(MacStatusUpdatesListModel::isFirstProjectRole).toBool() ? " first" : ""));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A page listing one task, "Launch" of the project "Website", updated at a fixed moment.
struct OneTaskPage {
    // The page's task; its projectId is set in the constructor before the model is regrouped.
    TaskItem task = taskCalled(QStringLiteral("Launch"));
    std::unique_ptr<MacStatusUpdatesPage> page;

    OneTaskPage()
    {
        ensureQtApp();
        // A fixed moment read through a ManualClock, in UTC with the C locale, so bucketing does
        // not depend on the machine running the test.
        const Timestamp now = Timestamp::fromSeconds(1'710'324'000);
        TaskPageEnvironment environment;
        environment.calendar =
            CalendarContext(QTimeZone::utc(), QLocale::c(), Qt::Monday, std::make_shared<ManualClock>(now));
        auto model = std::make_unique<StatusUpdatesViewModel>(environment);
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Website");
        task.projectId = project.id;
        // Website, the one task, and a latest update for it at now; the last two arguments are
        // left empty.
        model->regroup({project}, {task}, {{task.id, now}}, {}, std::nullopt);
        MacStatusUpdatesPage::Parts parts;
        // A random user id, and no store is set in Parts.
        parts.userId = QUuid::createUuid();
        parts.model = std::move(model);
        page = std::make_unique<MacStatusUpdatesPage>(std::move(parts));
    }
};

TEST(MacStatusUpdatesPageTest, ARenameOfTheSameTitleWritesNothingAndTheTaskMenuFollowsTheExpandedRow)
{
    OneTaskPage fixture;
    MacStatusUpdatesPage &page = *fixture.page;
    const TaskItem &task = fixture.task;
    // The page takes task ids as uppercase uuid text.
    const QString id = UuidText::upper(task.id);

    page.beginRename(id);
    EXPECT_EQ(page.renamingTaskId(), task.id);
    // The same title ends the rename and starts no write (the model has no client to write with).
    page.commitRename(id, QStringLiteral("Launch"));
    EXPECT_FALSE(page.renamingTaskId());

    // Nothing is selected until a row is expanded; one row is listed.
    EXPECT_EQ(page.commands().selectionCount(), 0);
    EXPECT_EQ(page.commands().rowCount(), 1);
    page.beginRename(id);
    // Expanding while a rename is open selects the row and makes it the primary, expanded one.
    page.toggleExpanded(id);
    EXPECT_EQ(page.commands().selectionCount(), 1);
    EXPECT_TRUE(page.commands().primaryIsExpanded());
    // Expanding ends the rename without saving.
    EXPECT_FALSE(page.renamingTaskId());

    page.commands().setPending(MacTaskCommandTarget::Command::requestDelete);
    // A pending requestDelete opens the confirmation for the selected task and quotes its title.
    page.performPendingCommand();
    EXPECT_TRUE(page.isDeleteConfirmPresented());
    EXPECT_EQ(page.deleteTitle(), "Delete \u201CLaunch\u201D?");
    page.cancelDelete();
    // Cancelling drops the task, so the title falls back to the generic question.
    EXPECT_EQ(page.deleteTitle(), "Delete task?");
}

// The row's menu is the shared task menu for its one task; its choices act on the page.
TEST(MacStatusUpdatesPageTest, ARowOpensTheSharedTaskMenuWhoseChoicesActOnThePage)
{
    OneTaskPage fixture;
    MacStatusUpdatesPage &page = *fixture.page;
    const TaskItem &task = fixture.task;
    const QString id = UuidText::upper(task.id);

    // An id the page does not list gives no menu.
    EXPECT_FALSE(page.rowMenu(UuidText::upper(QUuid::createUuid())));
    const std::optional<MacTaskContextMenu> menu = page.rowMenu(id);
    ASSERT_TRUE(menu);
    QStringList ids;
    // Separators are skipped, so only the entries with ids are compared.
    for (const MacTaskMenuEntry &entry : menu->entries()) {
        if (entry.kind != MacTaskMenuEntry::Kind::separator)
            ids.append(entry.id);
    }
    EXPECT_EQ(ids,
              QStringList({"toggleExpanded", "rename", "copyTitle", "duplicate", "toggleComplete", "togglePriority",
                           "due", "assign", "delete"}));

    // The menu built before any change still acts on the page through rowMenuActions.
    menu->choose(QStringLiteral("rename"), page.rowMenuActions());
    EXPECT_EQ(page.renamingTaskId(), task.id);
    menu->choose(QStringLiteral("toggleExpanded"), page.rowMenuActions());
    EXPECT_EQ(page.model().expandedTaskId(), task.id);
    // Expanding ends the rename, as on the page itself, and a menu built afterwards reports the
    // row as expanded.
    EXPECT_FALSE(page.renamingTaskId());
    EXPECT_TRUE(page.rowMenu(id)->isExpanded);

    // Choosing duplicate emits duplicateRequested carrying the row's task.
    QSignalSpy duplicate(&page, &MacStatusUpdatesPage::duplicateRequested);
    menu->choose(QStringLiteral("duplicate"), page.rowMenuActions());
    ASSERT_EQ(duplicate.size(), 1);
    // The first emission's first argument holds the TaskItem inside a QVariant.
    EXPECT_EQ(duplicate.first().first().value<TaskItem>().id, task.id);
    menu->choose(QStringLiteral("delete"), page.rowMenuActions());
    // delete opens the same quoted confirmation that the pending command does.
    EXPECT_EQ(page.deleteTitle(), "Delete \u201CLaunch\u201D?");
}
