#pragma once

#include "models/TaskItem.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QList>

class MacTaskMenuActions;

// The window's Task menu on a page of task rows: each command carried out on the page's target
// tasks through the same actions as a row's context menu, so both menus do the same thing.
class MacTaskMenuCommands {
public:
    // False, and nothing done, for the commands of select mode, which are the page's own.
    static bool perform(MacTaskCommandTarget::Command command, const QList<TaskItem> &targets,
                        MacTaskMenuActions &actions);
};
