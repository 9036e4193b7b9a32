/*
 * Lets the duplicate sheet copy a task through the Status Updates page's model and, when a row was
 * created, show "Task duplicated" on the page's toast. Both are held weakly, so either may be gone
 * before the copy finishes.
 */
#include "ui/statusupdates/MacStatusUpdatesDuplicator.h"

#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <stdexcept>

MacStatusUpdatesDuplicator::MacStatusUpdatesDuplicator(StatusUpdatesViewModel &model, MacTasksPageToast &toast)
    : m_model(&model), m_toast(&toast)
{
}

QCoro::Task<TaskDuplicationOutcome> MacStatusUpdatesDuplicator::duplicate(TaskItem task, QString title)
{
    // A model that is already gone makes the task fail with an error instead of making a copy.
    if (!m_model)
        throw std::runtime_error("Status Updates was closed before the copy could be made.");
    QPointer<MacTasksPageToast> toast = m_toast;
    const TaskDuplicationOutcome outcome = co_await m_model->duplicateTask(std::move(task), std::move(title));
    if (toast && outcome.createdRow())
        toast->show(QStringLiteral("Task duplicated"), false);
    co_return outcome;
}
