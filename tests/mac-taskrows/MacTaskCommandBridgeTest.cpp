/*
 * Tests how the task command menu is built from a command target's state, and how commands pass
 * between the menu, the target and a receiver. mac_task_command_menu::items turns a target's
 * selection and row counts, the primary task's flags, select-mode support and a suspended flag
 * into eight items. Each item has a title, an enabled state, a shortcut and a group start.
 * MacTaskCommandItems posts a chosen command to its target as pending. MacTaskCommandReceiver
 * watches that pending command and clears it before emitting received.
 * MacTaskCommandTarget::fallback is a shared target used when no page target is set.
 */
#include "mac/taskrows/MacTaskCommandMenu.h"
#include "mac/taskrows/MacTaskCommandTarget.h"
#include "mac/taskrows/qml/MacTaskCommandItems.h"
#include "mac/taskrows/qml/MacTaskCommandReceiver.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reduces a menu to its titles, so a whole menu can be compared in one expectation.
QStringList titles(const QList<MacTaskCommandMenuItem> &items)
{
    QStringList result;
    for (const auto &item : items)
        result.append(item.title);
    return result;
}

// The same reduction for the enabled flags, kept in menu order.
QList<bool> enabled(const QList<MacTaskCommandMenuItem> &items)
{
    QList<bool> result;
    for (const auto &item : items)
        result.append(item.isEnabled);
    return result;
}

TEST(MacTaskCommandMenu, FallbackShowsSingleTaskWordingAllDisabled)
{
    // The fallback has no selection and no rows, so every title uses the single-task wording and
    // all eight items are disabled.
    const auto items = mac_task_command_menu::items(MacTaskCommandTarget::fallback(), false);
    EXPECT_EQ(titles(items),
              QStringList({"Expand Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select 1 Task",
                           "Mark as Complete", "Mark as Priority", "Delete Task"}));
    EXPECT_EQ(enabled(items), QList<bool>(8, false));
    EXPECT_EQ(items.at(0).shortcut, "Ctrl+Down");
    EXPECT_EQ(items.at(3).shortcut, "Ctrl+Shift+S");
    EXPECT_EQ(items.at(5).shortcut, "Ctrl+Return");
    EXPECT_EQ(items.at(7).shortcut, "Ctrl+Delete");
    // Duplicate has no shortcut, which shows as an empty string rather than a missing entry.
    EXPECT_EQ(items.at(2).shortcut, "");
    QList<bool> groups;
    for (const auto &item : items)
        groups.append(item.startsGroup);
    // Selection, completion and deletion each open a group, giving groups of 3, 2, 2 and 1 items.
    EXPECT_EQ(groups, QList<bool>({false, false, false, true, false, true, false, true}));
}

TEST(MacTaskCommandMenu, TitlesAndStatesFollowThePage)
{
    // One entry per page state; titles and enabled are positional lists in the menu's fixed order
    // of eight items.
    struct Case {
        const char *name;
        int selection;
        int rows;
        bool completed, priority, expanded, selectMode, supportsSelect, suspended;
        QStringList titles;
        QList<bool> enabled;
    };
    // Duplicate is enabled only when exactly one task is selected. Without select-mode support,
    // both selection items are disabled. With no rows, only Select Tasks stays enabled. While
    // suspended, every item is disabled, yet the titles still follow the counts.
    const Case cases[] = {
        {"three selected",
         3,
         5,
         false,
         false,
         false,
         true,
         true,
         false,
         {"Expand First of 3", "Rename First of 3…", "Duplicate Task…", "Stop Selecting", "Select All 5 Tasks",
          "Complete 3 Tasks", "Mark 3 Tasks as Priority", "Delete 3 Tasks"},
         {true, true, false, true, true, true, true, true}},
        {"one completed priority expanded",
         1,
         1,
         true,
         true,
         true,
         false,
         true,
         false,
         {"Collapse Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select 1 Task", "Mark as Incomplete",
          "Remove Priority", "Delete Task"},
         {true, true, true, true, true, true, true, true}},
        {"no select mode on this page",
         1,
         4,
         false,
         false,
         false,
         false,
         false,
         false,
         {"Expand Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select All 4 Tasks", "Mark as Complete",
          "Mark as Priority", "Delete Task"},
         {true, true, true, false, false, true, true, true}},
        {"no rows",
         0,
         0,
         false,
         false,
         false,
         false,
         true,
         false,
         {"Expand Task", "Rename Task…", "Duplicate Task…", "Select Tasks", "Select 1 Task", "Mark as Complete",
          "Mark as Priority", "Delete Task"},
         {false, false, false, true, false, false, false, false}},
        {"search shown",
         2,
         3,
         false,
         false,
         false,
         false,
         true,
         true,
         {"Expand First of 2", "Rename First of 2…", "Duplicate Task…", "Select Tasks", "Select All 3 Tasks",
          "Complete 2 Tasks", "Mark 2 Tasks as Priority", "Delete 2 Tasks"},
         QList<bool>(8, false)},
    };
    for (const Case &c : cases) {
        // Labels any failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        // A fresh target per case, so no flag or count carries over from the previous case.
        MacTaskCommandTarget target;
        target.setSelectionCount(c.selection);
        target.setRowCount(c.rows);
        target.setPrimaryIsCompleted(c.completed);
        target.setPrimaryIsPriority(c.priority);
        target.setPrimaryIsExpanded(c.expanded);
        target.setSelectMode(c.selectMode);
        target.setSupportsSelectMode(c.supportsSelect);
        const auto items = mac_task_command_menu::items(target, c.suspended);
        EXPECT_EQ(titles(items), c.titles);
        EXPECT_EQ(enabled(items), c.enabled);
    }
}

TEST(MacTaskCommandReceiver, ClearsBeforePerformingSoTheSameCommandRunsTwice)
{
    MacTaskCommandTarget target;
    MacTaskCommandReceiver receiver;
    receiver.setTarget(&target);
    QStringList performed;
    QList<bool> pendingWhenPerformed;
    // Records, at the moment the handler runs, whether the target still holds a pending command.
    QObject::connect(&receiver, &MacTaskCommandReceiver::received, [&](const QString &command) {
        performed.append(command);
        pendingWhenPerformed.append(target.pending().has_value());
    });
    target.setPending(MacTaskCommand::toggleComplete);
    // The receiver clears pending before emitting, so setting the same command a second time is a
    // change again and is delivered again.
    target.setPending(MacTaskCommand::toggleComplete);
    EXPECT_EQ(performed, QStringList({"toggleComplete", "toggleComplete"}));
    EXPECT_EQ(pendingWhenPerformed, QList<bool>({false, false}));
    EXPECT_FALSE(target.pending().has_value());
}

TEST(MacTaskCommandReceiver, IgnoresCommandsWaitingBeforeItWasPlaced)
{
    MacTaskCommandTarget target;
    target.setPending(MacTaskCommand::rename);
    MacTaskCommandReceiver receiver;
    int performed = 0;
    QObject::connect(&receiver, &MacTaskCommandReceiver::received, [&] { ++performed; });
    // Attaching to a target that already holds a command does not deliver it; the command stays
    // pending.
    receiver.setTarget(&target);
    EXPECT_EQ(performed, 0);
    EXPECT_EQ(target.pendingName(), "rename");
}

TEST(MacTaskCommandItems, PostsOnlyEnabledCommandsToTheShownTarget)
{
    MacTaskCommandItems items;
    // With no target set the items act on the fallback, and choose must leave the fallback without
    // a pending command.
    items.choose("selectAll");
    EXPECT_FALSE(MacTaskCommandTarget::fallback().pending().has_value()) << "the fallback never gets a command";

    auto target = std::make_unique<MacTaskCommandTarget>();
    target->setSelectionCount(1);
    target->setRowCount(2);
    items.setTarget(target.get());
    int changes = 0;
    // Connected after setTarget, so only the selection change below is counted.
    QObject::connect(&items, &MacTaskCommandItems::itemsChanged, [&] { ++changes; });
    target->setSelectionCount(2);
    EXPECT_EQ(changes, 1) << "the menu follows the page's counts";
    EXPECT_EQ(items.items().at(0).toMap().value("title").toString(), "Expand First of 2");

    // Two tasks are selected now, so duplicate is disabled and choosing it posts nothing.
    items.choose("duplicate");
    EXPECT_FALSE(target->pending().has_value()) << "duplicate needs exactly one selected task";
    items.choose("toggleComplete");
    EXPECT_EQ(target->pendingName(), "toggleComplete");

    // Clears the pending command, so the suspended check starts with nothing pending.
    target->setPending(std::nullopt);
    items.setSuspended(true);
    items.choose("toggleComplete");
    EXPECT_FALSE(target->pending().has_value()) << "nothing acts while search is shown";

    // Destroying the target makes the items drop it and rebuild from the fallback, whose first
    // title is the single-task wording.
    target.reset();
    EXPECT_EQ(items.target(), nullptr) << "a page that went away leaves the fallback";
    EXPECT_EQ(items.items().at(0).toMap().value("title").toString(), "Expand Task");
}

} // namespace
