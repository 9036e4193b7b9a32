#pragma once

#include "services/tasks/TaskRepository.h"
#include "ui/taskpages/MacTaskMoveWriter.h"

// Moves go to the backend's tasks table through the task repository.
class MacTaskRepositoryMoveWriter final : public MacTaskMoveWriter {
public:
    explicit MacTaskRepositoryMoveWriter(zelvor::backend::BackendClient &client) : m_tasks(client) { }

    QCoro::Task<> moveTask(TaskItem task, Project destination) override
    {
        co_await m_tasks.moveTask(task.id, std::move(destination));
    }

private:
    TaskRepository m_tasks;
};
