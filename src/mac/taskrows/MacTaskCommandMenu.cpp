/*
 * Builds the Task menu's eight items, in a fixed order, from a snapshot of the target's counts and
 * flags. Titles come from the shared title builders, and each item's own condition is combined
 * with the suspension flag to give its enabled state.
 */
#include "mac/taskrows/MacTaskCommandMenu.h"

#include "mac/taskrows/MacTaskCommandTarget.h"
#include "mac/taskrows/MacTaskMenuTitles.h"

#include <algorithm>

namespace mac_task_command_menu {

QList<MacTaskCommandMenuItem> items(const MacTaskCommandTarget &target, bool isSuspended)
{
    const int selection = target.selectionCount();
    const int rows = target.rowCount();
    // Titles never read zero. For example, selection 0 gives shownSelection 1, so the title is
    // built for one task while hasSelection still disables the item.
    const qint64 shownSelection = std::max(selection, 1);
    const bool hasSelection = selection >= 1;
    // Select mode and Select All are offered only by a registered target that supports them, so
    // the fallback leaves both disabled.
    const bool offersSelectMode = !target.isFallback() && target.supportsSelectMode();
    // isSuspended overrides every condition, so while it is set all eight items are disabled.
    const auto enabled = [isSuspended](bool condition) { return !isSuspended && condition; };

    using namespace task_menu_titles;
    // Delete's title takes the raw selection rather than shownSelection, Duplicate needs exactly
    // one selected task, and Select All's title is built for at least one row.
    return {
        {MacTaskCommand::toggleExpanded, expandTitle(shownSelection, target.primaryIsExpanded()),
         QStringLiteral("Ctrl+Down"), enabled(hasSelection), false},
        {MacTaskCommand::rename, renameTitle(shownSelection), QString(), enabled(hasSelection), false},
        {MacTaskCommand::duplicate, QStringLiteral("Duplicate Task…"), QString(), enabled(selection == 1), false},
        {MacTaskCommand::toggleSelectMode,
         target.isSelectMode() ? QStringLiteral("Stop Selecting") : QStringLiteral("Select Tasks"),
         QStringLiteral("Ctrl+Shift+S"), enabled(offersSelectMode), true},
        {MacTaskCommand::selectAll, selectTitle(std::max(rows, 1)), QStringLiteral("Ctrl+A"),
         enabled(offersSelectMode && rows > 0), false},
        {MacTaskCommand::toggleComplete, completeTitle(shownSelection, target.primaryIsCompleted()),
         QStringLiteral("Ctrl+Return"), enabled(hasSelection), true},
        {MacTaskCommand::togglePriority, priorityTitle(shownSelection, target.primaryIsPriority()),
         QStringLiteral("Ctrl+Shift+P"), enabled(hasSelection), false},
        {MacTaskCommand::requestDelete, deleteTitle(selection), QStringLiteral("Ctrl+Delete"), enabled(hasSelection),
         true},
    };
}

} // namespace mac_task_command_menu
