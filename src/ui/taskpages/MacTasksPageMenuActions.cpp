#include "ui/taskpages/MacTasksPageMenuActions.h"

#include "services/directory/NotificationAPIService.h"
#include "ui/taskpages/MacTasksPage.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>

void MacTasksPageMenuActions::toggleExpanded(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.toggleTaskExpansion(tasks.first());
}

void MacTasksPageMenuActions::rename(const TaskItem &task)
{
    m_page.startRename(task);
}

void MacTasksPageMenuActions::copyTitle(const TaskItem &task)
{
    m_page.copyTitle(task);
}

void MacTasksPageMenuActions::requestDuplicate(const TaskItem &task)
{
    emit m_page.duplicateRequested(QVariant::fromValue(task));
}

void MacTasksPageMenuActions::toggleComplete(const QList<TaskItem> &tasks)
{
    if (!m_page.isPerformanceFixture() && !tasks.isEmpty())
        m_page.writes().toggleCompletion(tasks);
}

void MacTasksPageMenuActions::togglePriority(const QList<TaskItem> &tasks)
{
    if (!m_page.isPerformanceFixture() && !tasks.isEmpty())
        m_page.writes().togglePriority(tasks);
}

void MacTasksPageMenuActions::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    if (m_page.isPerformanceFixture())
        return;
    const CalendarContext calendar = CalendarContext::system();
    const Timestamp due = dueDate(pick, calendar.now(), calendar);
    MacTasksPageWrites::launch(m_page.model().setDueDate(task, due, task.recurrenceFrequency));
}

void MacTasksPageMenuActions::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    if (!m_page.isPerformanceFixture())
        MacTasksPageWrites::launch(m_page.model().setAssignees(task, assigneeIds));
}

void MacTasksPageMenuActions::ping(const TaskItem &task)
{
    if (!m_page.isPerformanceFixture())
        MacTasksPageWrites::launch(pingAndReport(task));
}

QCoro::Task<> MacTasksPageMenuActions::pingAndReport(TaskItem task)
{
    QPointer<MacTasksPage> page(&m_page);
    const PingOutcome outcome = co_await m_page.model().pingAssignees(task);
    if (page)
        page->showStatus(NotificationAPIService::pingOutcomeMessage(outcome), outcome.showsAsError());
}

void MacTasksPageMenuActions::requestDelete(const QList<TaskItem> &tasks)
{
    m_page.requestTaskDeletion(tasks);
}

void MacTasksPageMenuActions::moveToProject(const TaskItem &task, const Project &project)
{
    m_rowMenus.moveTask(task, project);
}

void MacTasksPageMenuActions::toggleWorking()
{
    // The Tasks page offers no working-on-it entry.
}

void MacTasksPageMenuActions::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    m_rowMenus.runPipelineEntry(task, action);
}
