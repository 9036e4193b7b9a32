#pragma once

#include "models/TaskItem.h"
#include "ui/shell/MacTaskCommandTarget.h"

#include <QtCore/QList>

class MacTasksPage;

// Answers the Task menu for the Tasks page while it is on screen: keeps the menu's counts and
// flags equal to the page's targets (the picked tasks in selection mode, else the task expanded
// last) and performs the command the menu leaves pending on them.
class MacTasksPageCommandResponder {
public:
    explicit MacTasksPageCommandResponder(MacTasksPage &page) : m_page(page) { }

    MacTaskCommandTarget &target() { return m_target; }
    QList<TaskItem> targetTasks() const;
    void sync();
    void performPending();
    void perform(MacTaskCommandTarget::Command command);

private:
    void selectAll();

    MacTasksPage &m_page;
    MacTaskCommandTarget m_target;
};
