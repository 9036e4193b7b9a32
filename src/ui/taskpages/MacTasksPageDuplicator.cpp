#include "ui/taskpages/MacTasksPageDuplicator.h"

#include "ui/taskpages/MacTasksPage.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <stdexcept>

MacTasksPageDuplicator::MacTasksPageDuplicator(MacTasksPage &page) : m_page(&page)
{
}

QCoro::Task<TaskDuplicationOutcome> MacTasksPageDuplicator::duplicate(TaskItem task, QString title)
{
    if (!m_page)
        throw std::runtime_error("The task list was closed before the copy could be made.");
    QPointer<MacTasksPage> page = m_page;
    const TaskDuplicationOutcome outcome = co_await page->model().duplicateTask(std::move(task), std::move(title));
    if (page && outcome.createdRow())
        page->showStatus(QStringLiteral("Task duplicated"), false);
    co_return outcome;
}
