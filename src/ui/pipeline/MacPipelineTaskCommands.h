#pragma once

#include "models/TaskItem.h"

#include <QtCore/QList>

class MacPipelineView;
class MacTaskCommandTarget;

// The window's Task menu while the Team Pipeline is on screen: it acts on the expanded card. Tells
// the page's command target what the menu shows and runs the command the menu leaves there on
// the page. GUI thread.
class MacPipelineTaskCommands {
public:
    // Both outlive this.
    MacPipelineTaskCommands(MacPipelineView &page, MacTaskCommandTarget &target);

    // The expanded card's task, while the board holds it.
    QList<TaskItem> tasks() const;
    void sync();
    void performPending();

private:
    MacPipelineView &m_page;
    MacTaskCommandTarget &m_target;
};
