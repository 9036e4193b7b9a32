/*
 * Forwards a project row's context-menu writes to the page's view model. The two toggles go
 * through MacProjectPageWrites, which launches them and ends select mode when needed. Due date,
 * assignee and ping calls return the model's own task for the caller to await.
 */
#include "ui/projectpage/MacProjectMenuWriter.h"

#include "ui/projectpage/MacProjectPageWrites.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

void MacProjectMenuWriter::toggleCompletion(const QList<TaskItem> &tasks)
{
    MacProjectPageWrites::toggleCompletion(m_model, tasks);
}

void MacProjectMenuWriter::togglePriority(const QList<TaskItem> &tasks)
{
    MacProjectPageWrites::togglePriority(m_model, tasks);
}

QCoro::Task<> MacProjectMenuWriter::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                               std::optional<TaskRecurrenceFrequency> recurrence)
{
    return m_model.setDueDate(std::move(task), dueDate, recurrence);
}

QCoro::Task<> MacProjectMenuWriter::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    return m_model.setAssignees(std::move(task), std::move(assigneeIds));
}

QCoro::Task<PingOutcome> MacProjectMenuWriter::pingAssignees(TaskItem task)
{
    return m_model.pingAssignees(std::move(task));
}
