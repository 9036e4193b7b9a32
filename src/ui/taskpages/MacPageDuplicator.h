#pragma once

#include "ui/taskrows/MacTaskDuplicator.h"

#include <QtCore/QPointer>

#include <functional>

class MacTasksPageToast;

// A page's duplicate operation: the page's model makes the copy, and a copy made for the session
// still signed in is announced in the page's toast while the page lives.
class MacPageDuplicator final : public MacTaskDuplicator {
public:
    // Makes the copy through the page's model; throws when the page has closed meanwhile.
    using Copy = std::function<QCoro::Task<TaskDuplicationOutcome>(TaskItem task, QString title)>;

    MacPageDuplicator(Copy copy, MacTasksPageToast &toast);

    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title) override;

private:
    Copy m_copy;
    QPointer<MacTasksPageToast> m_toast;
};
