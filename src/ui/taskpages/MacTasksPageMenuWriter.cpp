/*
 * Forwards a row menu's writes to the Tasks page's view model. The two toggles go through the
 * page's launched writes, which run in the background and may end select mode. The due date,
 * assignee and ping writes hand back the model's own tasks for the caller to run.
 */
#include "ui/taskpages/MacTasksPageMenuWriter.h"

#include "ui/taskpages/MacTasksPageWrites.h"
#include "viewmodels/tasks/TasksViewModel.h"

void MacTasksPageMenuWriter::toggleCompletion(const QList<TaskItem> &tasks)
{
    MacTasksPageWrites::toggleCompletion(m_model, tasks);
}

void MacTasksPageMenuWriter::togglePriority(const QList<TaskItem> &tasks)
{
    MacTasksPageWrites::togglePriority(m_model, tasks);
}

QCoro::Task<> MacTasksPageMenuWriter::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    return m_model.setDueDate(std::move(task), dueDate, recurrence);
}

QCoro::Task<> MacTasksPageMenuWriter::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    return m_model.setAssignees(std::move(task), std::move(assigneeIds));
}

QCoro::Task<PingOutcome> MacTasksPageMenuWriter::pingAssignees(TaskItem task)
{
    return m_model.pingAssignees(std::move(task));
}
