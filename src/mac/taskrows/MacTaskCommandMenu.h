#pragma once

#include "mac/taskrows/MacTaskCommandMenuItem.h"

#include <QtCore/QList>

class MacTaskCommandTarget;

// The Task menu's items for a target: titles from the shared title builders (counts raised to
// at least 1), enabled states from the counts and flags, and nothing enabled while `isSuspended`
// (search is shown) or, for select mode, while the target is the fallback.
namespace mac_task_command_menu {

QList<MacTaskCommandMenuItem> items(const MacTaskCommandTarget &target, bool isSuspended);

} // namespace mac_task_command_menu
