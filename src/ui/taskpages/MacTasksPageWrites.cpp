#include "ui/taskpages/MacTasksPageWrites.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "ui/taskpages/MacTasksPage.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>

void MacTasksPageWrites::launch(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

void MacTasksPageWrites::toggleCompletion(QList<TaskItem> tasks)
{
    launch(runCompletionToggle(std::move(tasks)));
}

void MacTasksPageWrites::togglePriority(QList<TaskItem> tasks)
{
    if (tasks.size() == 1)
        launch(m_page.model().togglePriority(tasks.first()));
    else
        launch(m_page.model().markTasksPriority(std::move(tasks)));
}

void MacTasksPageWrites::remove(QList<TaskItem> tasks)
{
    launch(runDelete(std::move(tasks)));
}

QCoro::Task<> MacTasksPageWrites::runCompletionToggle(QList<TaskItem> tasks)
{
    QPointer<MacTasksPage> page(&m_page);
    if (tasks.size() == 1)
        co_await m_page.model().toggleCompleted(tasks.first());
    else
        co_await m_page.model().completeTasks(tasks);
    if (page)
        page->endSelectionIfNothingPicked();
}

QCoro::Task<> MacTasksPageWrites::runDelete(QList<TaskItem> tasks)
{
    QPointer<MacTasksPage> page(&m_page);
    if (tasks.size() == 1)
        co_await m_page.model().deleteTask(tasks.first());
    else
        co_await m_page.model().deleteTasks(tasks);
    if (page)
        page->endSelectionIfNothingPicked();
}
