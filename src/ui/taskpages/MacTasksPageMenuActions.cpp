/*
 * Carries out the row context menu's choices for the Tasks page. Writes go through the owned
 * writer, and async ones are started with MacTasksPageWrites::launch. Moves and pipeline entries
 * go to the row menus helper. Choices that change what the page shows, such as expansion, rename,
 * duplicate and delete, are emitted as signals for the page to act on. Outcomes reach the user
 * through the page's toast.
 */
#include "ui/taskpages/MacTasksPageMenuActions.h"

#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacTasksPageWrites.h"

MacTasksPageMenuActions::MacTasksPageMenuActions(Parts parts, QObject *parent)
    : QObject(parent), m_writer(std::move(parts.writer)), m_rowMenus(parts.rowMenus), m_toast(parts.toast)
{
}

void MacTasksPageMenuActions::toggleExpanded(const QList<TaskItem> &tasks)
{
    // Only the first task is expanded or collapsed, and an empty list emits nothing.
    if (!tasks.isEmpty())
        emit expansionRequested(tasks.first());
}

void MacTasksPageMenuActions::rename(const TaskItem &task)
{
    emit renameRequested(task);
}

void MacTasksPageMenuActions::copyTitle(const TaskItem &task)
{
    MacTaskMenuWrites::copyTitle(task.title, m_toast);
}

void MacTasksPageMenuActions::requestDuplicate(const TaskItem &task)
{
    emit duplicationRequested(task);
}

void MacTasksPageMenuActions::toggleComplete(const QList<TaskItem> &tasks)
{
    // An empty list reaches neither writer toggle.
    if (!tasks.isEmpty())
        m_writer->toggleCompletion(tasks);
}

void MacTasksPageMenuActions::togglePriority(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_writer->togglePriority(tasks);
}

void MacTasksPageMenuActions::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    // The task's own recurrence frequency is passed along unchanged with the quick-pick date.
    MacTasksPageWrites::launch(
        m_writer->setDueDate(task, MacTaskMenuWrites::quickDueDate(pick), task.recurrenceFrequency));
}

void MacTasksPageMenuActions::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    MacTasksPageWrites::launch(m_writer->setAssignees(task, assigneeIds));
}

void MacTasksPageMenuActions::ping(const TaskItem &task)
{
    // reportPing turns the ping's result into a toast message.
    MacTasksPageWrites::launch(MacTaskMenuWrites::reportPing(m_writer->pingAssignees(task), &m_toast));
}

void MacTasksPageMenuActions::requestDelete(const QList<TaskItem> &tasks)
{
    emit deletionRequested(tasks);
}

void MacTasksPageMenuActions::moveToProject(const TaskItem &task, const Project &project)
{
    // The row menus helper makes the move and reports its outcome in the toast.
    m_rowMenus.moveTask(task, project, &m_toast);
}

void MacTasksPageMenuActions::toggleWorking()
{
    // The Tasks page offers no working-on-it entry.
}

void MacTasksPageMenuActions::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    // Pipeline entries run through the row menus helper, which reports in the toast.
    m_rowMenus.runPipelineEntry(task, action, &m_toast);
}

#include "moc_MacTasksPageMenuActions.cpp"
