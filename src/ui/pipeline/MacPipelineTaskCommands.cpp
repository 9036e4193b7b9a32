/*
 * Drives the window's Task menu from the expanded card. tasks() collects the board's tasks whose
 * id matches the expanded key. sync() pushes that list's size, the card count and the first task's
 * flags into the command target, and always reports select mode as off and unsupported.
 * performPending() takes the target's pending command, clears it and routes it to a page method,
 * so it acts on the same task that sync() last described.
 */
#include "ui/pipeline/MacPipelineTaskCommands.h"

#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineView.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

MacPipelineTaskCommands::MacPipelineTaskCommands(MacPipelineView &page, MacTaskCommandTarget &target)
    : m_page(page), m_target(target)
{
}

QList<TaskItem> MacPipelineTaskCommands::tasks() const
{
    QList<TaskItem> tasks;
    // Only the expanded card counts: with none open the list is empty, and the completed, priority
    // and expanded flags below read false.
    const std::optional<MacPipelineRowKey> &expanded = m_page.expansion().currentKey();
    if (!expanded)
        return tasks;
    // Matches by task id across the model's tasks, so a card whose task the model no longer holds
    // yields an empty list even while its key stays expanded.
    for (const TaskItem &task : m_page.model().tasks()) {
        if (task.id == expanded->taskId)
            tasks.append(task);
    }
    return tasks;
}

void MacPipelineTaskCommands::sync()
{
    const QList<TaskItem> shown = tasks();
    m_target.setSelectionCount(int(shown.size()));
    m_target.setRowCount(m_page.counts().cards);
    m_target.setIsSelectMode(false);
    m_target.setSupportsSelectMode(false);
    // An unknown completion or priority state reads as false.
    m_target.setPrimaryIsCompleted(!shown.isEmpty() && shown.first().isCompleted.value_or(false));
    m_target.setPrimaryIsPriority(!shown.isEmpty() && shown.first().isPriority.value_or(false));
    m_target.setPrimaryIsExpanded(!shown.isEmpty());
}

void MacPipelineTaskCommands::performPending()
{
    const std::optional<MacTaskCommandTarget::Command> command = m_target.pending();
    if (!command)
        return;
    // Cleared before acting, so a later call does not run the same command again.
    m_target.setPending(std::nullopt);
    using Command = MacTaskCommandTarget::Command;
    // Collapsing needs no task: it closes the expansion and drops any rename, even when the
    // expanded task has left the model.
    if (*command == Command::toggleExpanded) {
        m_page.expansion().close();
        m_page.cancelRename();
        return;
    }
    const std::optional<MacPipelineRowKey> expanded = m_page.expansion().currentKey();
    const QList<TaskItem> shown = tasks();
    if (shown.isEmpty() || !expanded)
        return;
    // The page takes task ids as upper-case text, and rename also takes the lane's person id to
    // find the exact card.
    const QString taskId = UuidText::upper(shown.first().id);
    switch (*command) {
    case Command::rename:
        m_page.beginRename(UuidText::upper(expanded->personId), taskId);
        break;
    case Command::toggleComplete:
        m_page.toggleCardCompleted(taskId);
        break;
    case Command::togglePriority:
        m_page.toggleCardPriority(taskId);
        break;
    case Command::requestDelete:
        m_page.requestDelete(taskId);
        break;
    case Command::duplicate:
        m_page.requestDuplicate(shown.first());
        break;
    // Select-mode commands have no meaning on this page, and toggleExpanded was handled above.
    case Command::toggleSelectMode:
    case Command::selectAll:
    case Command::toggleExpanded:
        break;
    }
}
