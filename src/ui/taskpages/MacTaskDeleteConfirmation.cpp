/*
 * Holds the tasks a delete question is about and whether the question is shown; its title and
 * message are built from those tasks.
 */
#include "ui/taskpages/MacTaskDeleteConfirmation.h"

#include "ui/taskpages/MacTasksPageTexts.h"

#include <utility>

bool MacTaskDeleteConfirmation::present(const QList<TaskItem> &tasks)
{
    // An empty list leaves both the targets and the presented flag untouched.
    if (tasks.isEmpty())
        return false;
    m_targets = tasks;
    m_presented = true;
    return true;
}

QList<TaskItem> MacTaskDeleteConfirmation::confirm()
{
    m_presented = false;
    // exchange leaves the targets empty, so a second confirm returns an empty list.
    return std::exchange(m_targets, {});
}

void MacTaskDeleteConfirmation::cancel()
{
    m_targets.clear();
    m_presented = false;
}

QString MacTaskDeleteConfirmation::title() const
{
    return MacTasksPageTexts::deleteTitle(m_targets);
}

QString MacTaskDeleteConfirmation::message() const
{
    return MacTasksPageTexts::deleteMessage(m_targets);
}
