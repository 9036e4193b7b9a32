#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

class TasksViewModel;

// The Tasks page's duplicate operation for its duplicate sheet: the copy goes right below its
// source in the page's list. A page that is gone duplicates nothing.
class TasksViewModelDuplicator final : public MacTaskDuplicator {
public:
    explicit TasksViewModelDuplicator(TasksViewModel &page);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    QPointer<TasksViewModel> m_page;
};
