/*
 * Tests the task context menu, which builds a tree of entries from its targets and options, and
 * routes a chosen entry id to a `MacTaskMenuActions` implementation. `describe` flattens entries
 * into readable strings so whole menus can be compared in order. `submenu` finds an entry by id
 * for inspecting its children. `RecordingActions` logs every callback as text so tests can check
 * which actions ran and with what targets. The cases cover one versus several targets, disabled
 * submenus, assignment toggles, pipeline and move choices, and that every symbol exists in the
 * symbol table.
 */
#include "ui/taskrows/MacTaskContextMenu.h"

#include "design/SymbolTable.h"

#include "TaskRowsFixtures.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

using namespace taskrows_fixtures;

namespace {

using Kind = MacTaskMenuEntry::Kind;

// "title [symbol]" per entry, "—" for a separator, "> title" for a submenu, "# title" for a
// section header, "[x] title" / "[ ] title" for a toggle, "(off)" after a disabled entry.
QStringList describe(const QList<MacTaskMenuEntry> &entries)
{
    // Each entry becomes one string, so a whole menu can be compared in a single `QStringList`
    // equality that also checks order.
    QStringList lines;
    for (const auto &entry : entries) {
        QString line;
        switch (entry.kind) {
        case Kind::separator:
            line = "—";
            break;
        case Kind::submenu:
            line = "> " + entry.title;
            break;
        case Kind::section:
            line = "# " + entry.title + (entry.badge.isEmpty() ? "" : " " + entry.badge);
            break;
        case Kind::toggle:
            line = (entry.isChecked ? "[x] " : "[ ] ") + entry.title;
            break;
        case Kind::text:
        case Kind::action:
            line = entry.title;
            break;
        }
        // Symbols are left off toggles, and "(off)" is left off text entries. Expected lists
        // therefore mention neither.
        if (!entry.symbol.isEmpty() && entry.kind != Kind::toggle)
            line += " [" + entry.symbol + "]";
        if (!entry.isEnabled && entry.kind != Kind::text)
            line += " (off)";
        lines.append(line);
    }
    return lines;
}

const MacTaskMenuEntry &submenu(const QList<MacTaskMenuEntry> &entries, const QString &id)
{
    for (const auto &entry : entries) {
        if (entry.id == id)
            return entry;
    }
    // When no entry matches, the failure is recorded and a static empty entry is returned. Callers
    // get a valid reference and read empty children instead of crashing.
    static const MacTaskMenuEntry none;
    ADD_FAILURE() << "no submenu " << id.toStdString();
    return none;
}

// Bulk actions record how many tasks they received, for example "complete 3". `assign` keeps each
// full id list in `assigned`, so a test can compare the exact new assignee list.
struct RecordingActions final : MacTaskMenuActions {
    void toggleExpanded(const QList<TaskItem> &tasks) override { calls.append("expand " + count(tasks)); }
    void rename(const TaskItem &) override { calls.append("rename"); }
    void copyTitle(const TaskItem &) override { calls.append("copy"); }
    void requestDuplicate(const TaskItem &) override { calls.append("duplicate"); }
    void toggleComplete(const QList<TaskItem> &tasks) override { calls.append("complete " + count(tasks)); }
    void togglePriority(const QList<TaskItem> &tasks) override { calls.append("priority " + count(tasks)); }
    void setDueDate(const TaskItem &, TaskQuickDueDate pick) override
    {
        // `rawValue` gives the pick's plain name, so choosing "due.nextWeek" is recorded as "due
        // nextWeek".
        calls.append("due " + QString::fromLatin1(rawValue(pick).data()));
    }
    void assign(const TaskItem &, const QList<QUuid> &ids) override { assigned.append(ids); }
    void ping(const TaskItem &) override { calls.append("ping"); }
    void requestDelete(const QList<TaskItem> &tasks) override { calls.append("delete " + count(tasks)); }
    void moveToProject(const TaskItem &, const Project &project) override { calls.append("move " + project.name); }
    void toggleWorking() override { calls.append("working"); }
    // Records the direction, person and task, so a test can tell that the chosen pipeline entry
    // carried its own person and direction.
    void runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action) override
    {
        calls.append((action.isInPipeline ? "pipeline out " : "pipeline in ") + action.person.name.value_or("?")
                     + " of " + task.title);
    }

    static QString count(const QList<TaskItem> &tasks) { return QString::number(tasks.size()); }

    QStringList calls;
    QList<QList<QUuid>> assigned;
};

TEST(MacTaskContextMenu, OneTaskShowsEveryEntryInOrder)
{
    MacTaskContextMenu menu;
    TaskItem value = assigned(1, {1});
    // A priority task shows "Remove Priority", and a true working action shows "Stop Working". A
    // single pipeline action appears inline rather than as a submenu.
    value.isPriority = true;
    menu.targets = {value};
    menu.allowsAssignment = true;
    menu.workingAction = MacTaskContextMenu::WorkingAction{true};
    menu.pipelineActions = {{"Add to Ada's pipeline", {}, false}};
    menu.moveDestinations = {project(900, "Website"), project(901, "Launch")};
    EXPECT_EQ(
        describe(menu.entries()),
        QStringList({"Stop Working [bolt.slash.fill]", "—", "Expand Task [rectangle.expand.vertical]",
                     "Rename Task… [pencil]", "Copy Task Title [doc.on.doc]", "Duplicate Task… [plus.square.on.square]",
                     "—", "Mark as Complete [checkmark.circle]", "Remove Priority [flag.slash]",
                     "> Due Date [calendar]", "—", "> Assign To [person.crop.circle.badge.plus]",
                     "Ping Assignees [bell]", "—", "Add to Ada's pipeline [point.3.connected.trianglepath.dotted]", "—",
                     "> Move To Project [folder]", "—", "Delete Task [trash]"}));
    // Website is drawn with a filled folder and disabled, while Launch stays selectable.
    const auto move = submenu(menu.entries(), "move");
    EXPECT_EQ(describe(move.children), QStringList({"# Projects", "Website [folder.fill] (off)", "Launch [folder]"}))
        << "the task's own project cannot be chosen";
}

TEST(MacTaskContextMenu, SeveralTasksShowOnlyTheSharedEntries)
{
    MacTaskContextMenu menu;
    TaskItem done = task(1);
    done.isCompleted = true;
    TaskItem alsoDone = task(2);
    alsoDone.isCompleted = true;
    menu.targets = {done, alsoDone, task(3)};
    menu.allowsAssignment = true;
    menu.isExpanded = true;
    menu.pipelineActions = {{"A", {}, false}, {"B", {}, true}};
    menu.moveDestinations = {project(901, "Launch")};
    // With several targets only bulk entries remain, with counted titles: expand, complete,
    // priority and delete. Rename, due date, assign, pipelines and move disappear even though they
    // are configured.
    EXPECT_EQ(
        describe(menu.entries()),
        QStringList({"Collapse First of 3 [rectangle.compress.vertical]", "—", "Complete 3 Tasks [checkmark.circle]",
                     "Mark 3 Tasks as Priority [flag]", "—", "Delete 3 Tasks [trash]"}));
    menu.targets.removeLast();
    // With 2 of 3 tasks completed, Complete keeps the checkmark symbol. Once every target is
    // completed, it switches to the undo arrow.
    EXPECT_EQ(describe(menu.entries()).at(2), "Complete 2 Tasks [arrow.uturn.backward.circle]");
    // A menu with no targets yields a single entry whose title is "No task selected".
    EXPECT_EQ(MacTaskContextMenu().entries().first().title, "No task selected");
}

TEST(MacTaskContextMenu, DueDateDisabledForACompletedRecurringTask)
{
    MacTaskContextMenu menu;
    TaskItem value = task(1);
    value.isCompleted = true;
    menu.targets = {value};
    EXPECT_TRUE(submenu(menu.entries(), "due").isEnabled);
    // With no working action and no assignment, index 5 is the completion entry. It sits after the
    // expand entry, its separator, rename, copy, duplicate and the next separator.
    EXPECT_EQ(menu.entries().at(5).title, "Mark as Incomplete");
    menu.targets[0].recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    // Only the completed and recurring combination disables Due Date; completion alone left it
    // enabled.
    EXPECT_FALSE(submenu(menu.entries(), "due").isEnabled);
    RecordingActions actions;
    menu.choose("due.today", actions);
    // `choose` checks that the parent submenu is enabled, so a due id under a disabled submenu
    // never reaches the actions.
    EXPECT_TRUE(actions.calls.isEmpty()) << "a disabled submenu's entries do nothing";
}

TEST(MacTaskContextMenu, AssignToTogglesBuildTheCompleteNewList)
{
    MacTaskContextMenu menu;
    menu.targets = {task(1)}; // no assignee list at all
    menu.allowsAssignment = true;
    menu.roster = {{person(1, "Ada")}, {person(2, "Bo", "Orbit"), person(3, "Cy")}};
    // Ping is offered only when the task has assignees, and task(1) has none.
    EXPECT_EQ(describe(menu.entries()).filter("Ping").size(), 0);
    // Unassigned is checked because the task lists nobody. An external person shows their
    // organisation, or "(External)" when they have none.
    EXPECT_EQ(describe(submenu(menu.entries(), "assign").children),
              QStringList({"[x] Unassigned", "# Team", "[ ] Ada", "# External collaborators", "[ ] Bo (Orbit)",
                           "[ ] Cy (External)"}));

    RecordingActions actions;
    // Person entry ids use the UUID without braces in upper case.
    const QString ada = "assign.person." + id(1).toString(QUuid::WithoutBraces).toUpper();
    menu.choose(ada, actions);
    menu.choose("assign.unassigned", actions);
    // After choosing Ada the targets are unchanged, so the task is still unassigned and choosing
    // Unassigned again sends nothing.
    ASSERT_EQ(actions.assigned.size(), 1) << "Unassigned while already unassigned does nothing";
    EXPECT_EQ(actions.assigned.at(0), QList<QUuid>({id(1)}));

    menu.targets = {assigned(1, {1, 2, 1})};
    menu.choose(ada, actions);
    // Toggling Ada off filters out both of her listings, and Bo stays.
    EXPECT_EQ(actions.assigned.at(1), QList<QUuid>({id(2)})) << "switching off removes every occurrence";
    menu.choose("assign.unassigned", actions);
    // Unassigned on an assigned task sends an empty list rather than nothing.
    EXPECT_EQ(actions.assigned.at(2), QList<QUuid>());

    menu.roster = {};
    EXPECT_EQ(describe(submenu(menu.entries(), "assign").children),
              QStringList({"[ ] Unassigned", "No teammates available"}));
    menu.allowsAssignment = false;
    // Turning off `allowsAssignment` removes both the Assign To submenu and Ping.
    EXPECT_EQ(describe(menu.entries()).filter("Assign").size() + describe(menu.entries()).filter("Ping").size(), 0);
}

TEST(MacTaskContextMenu, ChoicesReachThePageWithTheirTargets)
{
    MacTaskContextMenu menu;
    menu.targets = {task(1), task(2)};
    menu.workingAction = MacTaskContextMenu::WorkingAction{false};
    RecordingActions actions;
    for (const QString &id :
         QStringList{"working", "toggleExpanded", "toggleComplete", "togglePriority", "delete", "rename"})
        menu.choose(id, actions);
    // Rename is skipped for two targets, and the four bulk actions each receive both tasks.
    // Working is offered because a working action is set.
    EXPECT_EQ(actions.calls, QStringList({"working", "expand 2", "complete 2", "priority 2", "delete 2"}))
        << "rename is not offered for two tasks";

    menu.targets = {task(1, "Draft")};
    menu.pipelineActions = {{"Add To Ada's Pipeline", person(1, "Ada"), false},
                            {"Remove From Bo's Pipeline", person(2, "Bo"), true}};
    menu.moveDestinations = {project(901, "Launch")};
    actions.calls.clear();
    // "pipeline.2" is past the two actions and "pipeline.x" is not a number, so neither runs. The
    // move id carries the project UUID in upper case.
    const QStringList ids{
        "rename",       "copyTitle",  "duplicate",
        "due.nextWeek", "pipeline.1", "pipeline.0",
        "pipeline.2",   "pipeline.x", "move." + taskrows_fixtures::id(901).toString(QUuid::WithoutBraces).toUpper()};
    for (const QString &id : ids)
        menu.choose(id, actions);
    // A pipeline entry does what its title said: the person and the direction travel with it.
    EXPECT_EQ(actions.calls,
              QStringList({"rename", "copy", "duplicate", "due nextWeek", "pipeline out Bo of Draft",
                           "pipeline in Ada of Draft", "move Launch"}));
    // Two pipeline actions are grouped in a "pipelines" submenu, where one action was shown
    // inline.
    EXPECT_EQ(describe(submenu(menu.entries(), "pipelines").children),
              QStringList({"Add To Ada's Pipeline [person.line.dotted.person.fill]",
                           "Remove From Bo's Pipeline [person.line.dotted.person.fill]"}));
}

// Every entry of the fullest menus, in both states of its toggles and submenus included, draws
// a known symbol.
TEST(MacTaskContextMenu, EverySymbolIsInTheSymbolTable)
{
    QList<MacTaskMenuEntry> entries;
    // Both passes flip priority, completion and working state, and use one versus two pipeline
    // actions. Each pass also builds menus for one and two targets, so every variant of a title
    // and symbol is collected.
    for (const bool isOn : {true, false}) {
        MacTaskContextMenu menu;
        TaskItem value = assigned(1, {1});
        value.isPriority = isOn;
        value.isCompleted = !isOn;
        menu.targets = {value};
        menu.allowsAssignment = true;
        menu.workingAction = MacTaskContextMenu::WorkingAction{isOn};
        menu.pipelineActions = isOn ? QList<MacTaskPipelineAction>{{"Add to Ada's pipeline", {}, false}}
                                    : QList<MacTaskPipelineAction>{{"A", {}, false}, {"B", {}, true}};
        menu.moveDestinations = {project(900, "Website"), project(901, "Launch")};
        entries += menu.entries();
        menu.targets = {value, task(2)};
        entries += menu.entries();
    }
    int symbols = 0;
    // The loop reads `entries.size()` on every pass while appending children. This walks every
    // nesting level in breadth-first order.
    for (int index = 0; index < entries.size(); ++index) {
        // The entry is copied rather than referenced because `entries +=` can reallocate the list.
        // That would leave a reference dangling.
        const MacTaskMenuEntry entry = entries[index];
        entries += entry.children;
        if (entry.symbol.isEmpty())
            continue;
        ++symbols;
        EXPECT_TRUE(symbol_table::glyph(entry.symbol))
            << entry.title.toStdString() << ' ' << entry.symbol.toStdString();
    }
    // A floor on the symbol count makes the test fail if the walk stops collecting entries, rather
    // than passing vacuously.
    EXPECT_GE(symbols, 20);
}

} // namespace
