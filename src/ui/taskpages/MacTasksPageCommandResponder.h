#pragma once

#include "models/TaskItem.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QList>

#include <optional>

// Answers the Task menu for a page of tasks while it is on screen: keeps the menu's counts and
// flags equal to the page's targets (the picked tasks in selection mode, else the task expanded
// last) and hands over the command the menu leaves pending, which the page performs.
class MacTasksPageCommandResponder {
public:
    struct Targets {
        QList<TaskItem> tasks;
        int rowCount = 0;
        bool isSelectMode = false;
        bool primaryIsExpanded = false;
        // False on a page without select mode: the menu offers none.
        bool supportsSelectMode = true;
    };

    MacTaskCommandTarget &target() { return m_target; }
    void sync(const Targets &targets);
    // The command the menu left pending, taken off the menu.
    std::optional<MacTaskCommandTarget::Command> takePending();

private:
    MacTaskCommandTarget m_target;
};
