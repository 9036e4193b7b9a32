#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

class MacTasksPageToast;
class TasksViewModel;

// The Tasks page's duplicate operation: the copy is made by the page's model, and a copy made
// for the session still signed in is announced in the page's toast.
class MacTasksPageDuplicator final : public MacTaskDuplicator {
public:
    MacTasksPageDuplicator(TasksViewModel &model, MacTasksPageToast &toast);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    QPointer<TasksViewModel> m_model;
    QPointer<MacTasksPageToast> m_toast;
};
