/*
 * Declares the Tasks page's menu writer, which holds a TasksViewModel and relays each writer call
 * to it.
 */
#pragma once

#include "ui/taskpages/MacTaskMenuWriter.h"

class TasksViewModel;

// The Tasks page's model as its rows' context menus write to it.
class MacTasksPageMenuWriter final : public MacTaskMenuWriter {
public:
    // Only a reference is kept, so the model must outlive this writer.
    explicit MacTasksPageMenuWriter(TasksViewModel &model) : m_model(model) { }

    void toggleCompletion(const QList<TaskItem> &tasks) override;
    void togglePriority(const QList<TaskItem> &tasks) override;
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence) override;
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override;
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task) override;

private:
    TasksViewModel &m_model;
};
