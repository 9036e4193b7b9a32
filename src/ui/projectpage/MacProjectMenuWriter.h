/*
 * Declares the project page's implementation of the task menu writer, which holds only a reference
 * to the view model.
 */
#pragma once

#include "ui/taskpages/MacTaskMenuWriter.h"

class ProjectDetailViewModel;

// A project page's model as its rows' context menus write to it.
class MacProjectMenuWriter final : public MacTaskMenuWriter {
public:
    // The model is held by reference, so it must outlive the writer; nothing here checks that.
    explicit MacProjectMenuWriter(ProjectDetailViewModel &model) : m_model(model) { }

    void toggleCompletion(const QList<TaskItem> &tasks) override;
    void togglePriority(const QList<TaskItem> &tasks) override;
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence) override;
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override;
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task) override;

private:
    ProjectDetailViewModel &m_model;
};
