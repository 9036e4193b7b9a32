#include "ui/taskpages/MacTasksPageCommandResponder.h"

#include "ui/taskpages/MacTasksPage.h"
#include "viewmodels/tasks/TasksViewModel.h"

QList<TaskItem> MacTasksPageCommandResponder::targetTasks() const
{
    if (m_page.isSelectMode())
        return m_page.pickedTasks();
    const MacTaskExpansion &expansion = m_page.expansion();
    if (expansion.recency().isEmpty())
        return {};
    return m_page.model().tasksWithIds({expansion.recency().last().taskId});
}

void MacTasksPageCommandResponder::sync()
{
    const QList<TaskItem> targets = targetTasks();
    m_target.setSelectionCount(static_cast<int>(targets.size()));
    m_target.setRowCount(m_page.model().taskCount());
    m_target.setIsSelectMode(m_page.isSelectMode());
    const TaskItem *primary = targets.isEmpty() ? nullptr : &targets.first();
    m_target.setPrimaryIsCompleted(primary && primary->isCompleted.value_or(false));
    m_target.setPrimaryIsPriority(primary && primary->isPriority.value_or(false));
    m_target.setPrimaryIsExpanded(primary && m_page.expansion().isExpanded(*primary));
}

void MacTasksPageCommandResponder::performPending()
{
    const std::optional<MacTaskCommandTarget::Command> command = m_target.pending();
    if (!command)
        return;
    m_target.setPending(std::nullopt);
    perform(*command);
}

void MacTasksPageCommandResponder::perform(MacTaskCommandTarget::Command command)
{
    using Command = MacTaskCommandTarget::Command;
    const QList<TaskItem> targets = targetTasks();
    switch (command) {
    case Command::toggleExpanded:
        if (!targets.isEmpty())
            m_page.toggleTaskExpansion(targets.first());
        break;
    case Command::rename:
        if (!targets.isEmpty())
            m_page.startRename(targets.first());
        break;
    case Command::duplicate:
        if (targets.size() == 1)
            emit m_page.duplicateRequested(QVariant::fromValue(targets.first()));
        break;
    case Command::toggleSelectMode:
        m_page.toggleSelectionMode();
        break;
    case Command::selectAll:
        selectAll();
        break;
    case Command::toggleComplete:
        if (!m_page.isPerformanceFixture() && !targets.isEmpty())
            m_page.writes().toggleCompletion(targets);
        break;
    case Command::togglePriority:
        if (!m_page.isPerformanceFixture() && !targets.isEmpty())
            m_page.writes().togglePriority(targets);
        break;
    case Command::requestDelete:
        m_page.requestTaskDeletion(targets);
        break;
    }
}

void MacTasksPageCommandResponder::selectAll()
{
    TasksViewModel &model = m_page.model();
    if (!model.isSelectMode())
        model.enterSelectMode();
    // One change of the picks: each change redraws the rows and re-reads the picked tasks.
    model.pickAllListed();
}
