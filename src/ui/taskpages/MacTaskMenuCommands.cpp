/*
 * Carries out each Task menu command on the page's target tasks through the shared row actions.
 */
#include "ui/taskpages/MacTaskMenuCommands.h"

#include "ui/taskrows/MacTaskMenuActions.h"

bool MacTaskMenuCommands::perform(MacTaskCommandTarget::Command command, const QList<TaskItem> &targets,
                                  MacTaskMenuActions &actions)
{
    using Command = MacTaskCommandTarget::Command;
    // Select-mode commands return false so the page handles them itself. Every other command
    // returns true, even when it did nothing.
    switch (command) {
    case Command::toggleSelectMode:
    case Command::selectAll:
        return false;
    case Command::toggleExpanded:
        actions.toggleExpanded(targets);
        break;
    case Command::rename:
        // Rename acts on the first target only. An empty list does nothing but still counts as
        // handled.
        if (!targets.isEmpty())
            actions.rename(targets.first());
        break;
    case Command::duplicate:
        // The menu offers it for one task only.
        if (targets.size() == 1)
            actions.requestDuplicate(targets.first());
        break;
    case Command::toggleComplete:
        actions.toggleComplete(targets);
        break;
    case Command::togglePriority:
        actions.togglePriority(targets);
        break;
    case Command::requestDelete:
        actions.requestDelete(targets);
        break;
    }
    return true;
}
