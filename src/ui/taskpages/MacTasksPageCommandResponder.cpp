/*
 * Copies a page's targets into the Task menu's target object and hands back the command the menu
 * left pending, clearing it so that one pending command is returned once.
 */
#include "ui/taskpages/MacTasksPageCommandResponder.h"

void MacTasksPageCommandResponder::sync(const Targets &targets)
{
    m_target.setSelectionCount(static_cast<int>(targets.tasks.size()));
    m_target.setRowCount(targets.rowCount);
    m_target.setIsSelectMode(targets.isSelectMode);
    m_target.setSupportsSelectMode(targets.supportsSelectMode);
    // The first target is the primary. With no targets every primary flag is false, and an unset
    // isCompleted or isPriority counts as false.
    const TaskItem *primary = targets.tasks.isEmpty() ? nullptr : &targets.tasks.first();
    m_target.setPrimaryIsCompleted(primary && primary->isCompleted.value_or(false));
    m_target.setPrimaryIsPriority(primary && primary->isPriority.value_or(false));
    m_target.setPrimaryIsExpanded(primary && targets.primaryIsExpanded);
}

std::optional<MacTaskCommandTarget::Command> MacTasksPageCommandResponder::takePending()
{
    const std::optional<MacTaskCommandTarget::Command> command = m_target.pending();
    // Cleared only when one was set, so a call with nothing pending returns nullopt and leaves the
    // target untouched.
    if (command)
        m_target.setPending(std::nullopt);
    return command;
}
