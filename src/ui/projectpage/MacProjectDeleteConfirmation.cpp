/*
 * Holds the tasks a deletion would remove: confirm() hands them over and empties the list,
 * cancel() drops them, and the title and message are worded from the held tasks.
 */
#include "ui/projectpage/MacProjectDeleteConfirmation.h"

#include "ui/taskpages/MacTasksPageTexts.h"

#include <utility>

bool MacProjectDeleteConfirmation::present(const QList<TaskItem> &tasks)
{
    // An empty request presents nothing and leaves any earlier targets untouched.
    if (tasks.isEmpty())
        return false;
    m_targets = tasks;
    m_presented = true;
    return true;
}

QList<TaskItem> MacProjectDeleteConfirmation::confirm()
{
    m_presented = false;
    return std::exchange(m_targets, {});
}

void MacProjectDeleteConfirmation::cancel()
{
    m_targets.clear();
    m_presented = false;
}

QString MacProjectDeleteConfirmation::title() const
{
    return MacTasksPageTexts::deleteTitle(m_targets);
}

QString MacProjectDeleteConfirmation::message() const
{
    return MacTasksPageTexts::deleteMessage(m_targets);
}
