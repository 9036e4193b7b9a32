#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

class MacTasksPage;

// The Tasks page's duplicate operation: the copy is made by the page's model, and a copy made
// for the session still signed in is announced in the page's toast.
class MacTasksPageDuplicator final : public MacTaskDuplicator {
public:
    explicit MacTasksPageDuplicator(MacTasksPage &page);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    QPointer<MacTasksPage> m_page;
};
