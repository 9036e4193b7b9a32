#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

class MacTasksPageToast;
class StatusUpdatesViewModel;

// The duplicate sheet's operation on the Status Updates page: the page's model makes the copy,
// and the page's status line says so while it lives.
class MacStatusUpdatesDuplicator final : public MacTaskDuplicator {
public:
    MacStatusUpdatesDuplicator(StatusUpdatesViewModel &model, MacTasksPageToast &toast);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    QPointer<StatusUpdatesViewModel> m_model;
    QPointer<MacTasksPageToast> m_toast;
};
