/*
 * Forwards a duplicate request to the Tasks page view model through a QPointer, and throws
 * runtime_error instead once that page has been destroyed.
 */
#include "ui/taskrows/TasksViewModelDuplicator.h"

#include "viewmodels/tasks/TasksViewModel.h"

#include <stdexcept>

TasksViewModelDuplicator::TasksViewModelDuplicator(TasksViewModel &page) : m_page(&page)
{
}

QCoro::Task<TaskDuplicationOutcome> TasksViewModelDuplicator::duplicate(TaskItem task, QString title)
{
    if (!m_page)
        throw std::runtime_error("The task list was closed before the copy could be made.");
    co_return co_await m_page->duplicateTask(std::move(task), std::move(title));
}
