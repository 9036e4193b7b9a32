#pragma once

#include "mac/taskrows/MacTaskCommand.h"

#include <QtCore/QString>

// One item of the menu bar's Task menu as it is shown now.
struct MacTaskCommandMenuItem {
    MacTaskCommand command = MacTaskCommand::toggleExpanded;
    QString title;
    QString shortcut; // a key sequence in portable text ("Ctrl+Return"); empty for none
    bool isEnabled = false;
    bool startsGroup = false; // a divider comes before it

    friend bool operator==(const MacTaskCommandMenuItem &, const MacTaskCommandMenuItem &) = default;
};
