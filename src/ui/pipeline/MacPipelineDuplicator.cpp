/*
 * Runs a duplicate through the board while holding it strongly for the whole copy, then shows a
 * status only if a row was created and the page still lives.
 */
#include "ui/pipeline/MacPipelineDuplicator.h"

#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include <stdexcept>

MacPipelineDuplicator::MacPipelineDuplicator(std::weak_ptr<TeamPipelineViewModel> board, MacTasksPageToast &toast)
    : m_board(std::move(board)), m_toast(&toast)
{
}

QCoro::Task<TaskDuplicationOutcome> MacPipelineDuplicator::duplicate(TaskItem task, QString title)
{
    const std::shared_ptr<TeamPipelineViewModel> board = m_board.lock();
    if (!board)
        throw std::runtime_error("The pipeline was closed before the copy could be made.");
    // Copied before the await so the check after resuming sees whether the toast was destroyed
    // meanwhile.
    QPointer<MacTasksPageToast> toast = m_toast;
    const TaskDuplicationOutcome outcome = co_await board->duplicateTask(std::move(task), std::move(title));
    if (toast && outcome.createdRow())
        toast->show(QStringLiteral("Task duplicated"), false);
    co_return outcome;
}
