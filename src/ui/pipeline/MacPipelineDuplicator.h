#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

#include <memory>

class MacTasksPageToast;
class TeamPipelineViewModel;

// The duplicate sheet's operation on the Team Pipeline page: the board makes the copy, and the
// page's status line says so while it lives.
class MacPipelineDuplicator final : public MacTaskDuplicator {
public:
    MacPipelineDuplicator(std::weak_ptr<TeamPipelineViewModel> board, MacTasksPageToast &toast);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    std::weak_ptr<TeamPipelineViewModel> m_board;
    QPointer<MacTasksPageToast> m_toast;
};
