// The task page's entry points for QML: each starts one of the row operations for the task (or
// the picked tasks) named by id text and lets it run to its end; failures reach the page through
// the operations' own reporting.

#include "viewmodels/tasks/TasksViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"

namespace {

std::optional<QUuid> uuidFrom(const QString &text)
{
    const QUuid id(text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

void start(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

} // namespace

void TasksViewModel::toggleCompletedTask(const QString &taskId)
{
    const auto id = uuidFrom(taskId);
    if (const auto task = id ? taskWithId(*id) : std::nullopt)
        start(toggleCompleted(*task));
}

void TasksViewModel::togglePriorityOfTask(const QString &taskId)
{
    const auto id = uuidFrom(taskId);
    if (const auto task = id ? taskWithId(*id) : std::nullopt)
        start(togglePriority(*task));
}

void TasksViewModel::togglePickedTask(const QString &taskId)
{
    if (const auto id = uuidFrom(taskId))
        togglePicked(*id);
}

void TasksViewModel::assignPicked(const QString &personId)
{
    const auto id = uuidFrom(personId);
    const QList<TaskItem> picked = tasksWithIds(m_selectedIds);
    if (id && !picked.isEmpty())
        start(bulkAssign(picked, {*id}));
}

void TasksViewModel::unassignPicked(const QString &personId)
{
    const auto id = uuidFrom(personId);
    const QList<TaskItem> picked = tasksWithIds(m_selectedIds);
    if (id && !picked.isEmpty())
        start(bulkUnassign(picked, {*id}));
}

void TasksViewModel::exitSelectMode()
{
    endSelectMode();
}
