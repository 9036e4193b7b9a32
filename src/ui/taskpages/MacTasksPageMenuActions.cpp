#include "ui/taskpages/MacTasksPageMenuActions.h"

#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacTasksPageViewActions.h"
#include "ui/taskpages/MacTasksPageWrites.h"
#include "viewmodels/tasks/TasksViewModel.h"

MacTasksPageMenuActions::MacTasksPageMenuActions(Parts parts)
    : m_model(parts.model), m_view(parts.view), m_rowMenus(parts.rowMenus), m_toast(parts.toast)
{
}

void MacTasksPageMenuActions::toggleExpanded(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_view.toggleTaskExpansion(tasks.first());
}

void MacTasksPageMenuActions::rename(const TaskItem &task)
{
    m_view.startRename(task);
}

void MacTasksPageMenuActions::copyTitle(const TaskItem &task)
{
    MacTaskMenuWrites::copyTitle(task.title, m_toast);
}

void MacTasksPageMenuActions::requestDuplicate(const TaskItem &task)
{
    m_view.requestDuplicate(task);
}

void MacTasksPageMenuActions::toggleComplete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        MacTasksPageWrites::toggleCompletion(m_model, tasks);
}

void MacTasksPageMenuActions::togglePriority(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        MacTasksPageWrites::togglePriority(m_model, tasks);
}

void MacTasksPageMenuActions::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    MacTasksPageWrites::launch(
        m_model.setDueDate(task, MacTaskMenuWrites::quickDueDate(pick), task.recurrenceFrequency));
}

void MacTasksPageMenuActions::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    MacTasksPageWrites::launch(m_model.setAssignees(task, assigneeIds));
}

void MacTasksPageMenuActions::ping(const TaskItem &task)
{
    MacTasksPageWrites::launch(pingAndReport(&m_model, &m_toast, task));
}

QCoro::Task<> MacTasksPageMenuActions::pingAndReport(QPointer<TasksViewModel> model, QPointer<MacTasksPageToast> toast,
                                                     TaskItem task)
{
    // The page may have closed before the ping started.
    if (!model)
        co_return;
    co_await MacTaskMenuWrites::reportPing(model->pingAssignees(std::move(task)), std::move(toast));
}

void MacTasksPageMenuActions::requestDelete(const QList<TaskItem> &tasks)
{
    m_view.requestTaskDeletion(tasks);
}

void MacTasksPageMenuActions::moveToProject(const TaskItem &task, const Project &project)
{
    m_rowMenus.moveTask(task, project, &m_toast);
}

void MacTasksPageMenuActions::toggleWorking()
{
    // The Tasks page offers no working-on-it entry.
}

void MacTasksPageMenuActions::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    m_rowMenus.runPipelineEntry(task, action, &m_toast);
}
