/*
 * Makes a task's copy through the page's model and, when the copy produced a row, announces it in
 * the page's toast.
 */
#include "ui/taskpages/MacTasksPageDuplicator.h"

#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <stdexcept>

MacTasksPageDuplicator::MacTasksPageDuplicator(TasksViewModel &model, MacTasksPageToast &toast)
    : m_model(&model), m_toast(&toast)
{
}

QCoro::Task<TaskDuplicationOutcome> MacTasksPageDuplicator::duplicate(TaskItem task, QString title)
{
    // m_model is a QPointer, so a model destroyed before the call throws here.
    if (!m_model)
        throw std::runtime_error("The task list was closed before the copy could be made.");
    // Held in a local so that, after the await, the toast is reached without going through this
    // object's members.
    QPointer<MacTasksPageToast> toast = m_toast;
    const TaskDuplicationOutcome outcome = co_await m_model->duplicateTask(std::move(task), std::move(title));
    if (toast && outcome.createdRow())
        toast->show(QStringLiteral("Task duplicated"), false);
    co_return outcome;
}
