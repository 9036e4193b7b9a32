#pragma once

#include "ui/taskpages/MacTaskMenuWriter.h"

// A page's view model as its rows' context menus write to it. `Writes` launches the page's
// completion and priority toggles (ending select mode as they finish); the other writes are the
// model's own, handed back to be run to their end.
template <typename Model, typename Writes>
class MacViewModelMenuWriter final : public MacTaskMenuWriter {
public:
    explicit MacViewModelMenuWriter(Model &model) : m_model(model) { }

    void toggleCompletion(const QList<TaskItem> &tasks) override { Writes::toggleCompletion(m_model, tasks); }
    void togglePriority(const QList<TaskItem> &tasks) override { Writes::togglePriority(m_model, tasks); }
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence) override
    {
        return m_model.setDueDate(std::move(task), dueDate, recurrence);
    }
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override
    {
        return m_model.setAssignees(std::move(task), std::move(assigneeIds));
    }
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task) override { return m_model.pingAssignees(std::move(task)); }

private:
    Model &m_model;
};
