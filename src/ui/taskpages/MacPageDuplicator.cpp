/*
 * Wraps a copy function so that a duplicate that created a row is announced in the page's toast.
 */
#include "ui/taskpages/MacPageDuplicator.h"

#include "ui/taskpages/MacTasksPageToast.h"

MacPageDuplicator::MacPageDuplicator(Copy copy, MacTasksPageToast &toast) : m_copy(std::move(copy)), m_toast(&toast)
{
}

QCoro::Task<TaskDuplicationOutcome> MacPageDuplicator::duplicate(TaskItem task, QString title)
{
    // Copied before suspending, so a toast destroyed during the await reads as null here and is
    // not shown.
    QPointer<MacTasksPageToast> toast = m_toast;
    const TaskDuplicationOutcome outcome = co_await m_copy(std::move(task), std::move(title));
    if (toast && outcome.createdRow())
        toast->show(QStringLiteral("Task duplicated"), false);
    co_return outcome;
}
