/*
 * Runs the project page's task edits through the shared task row operations. Edits to one task
 * hand over a row target, and edits to the picked tasks a bulk target; both are built from the
 * page's guard object and its rows host. `toggleCompleted` is the exception: it calls the
 * repository directly, then updates the store, records the activity and reloads the rows itself,
 * checking the guard after each wait. The two bulk assignment edits pair every task with the
 * project the hub shows.
 */
#include "viewmodels/projects/ProjectTaskCommands.h"

#include "services/tasks/TaskCompletionResult.h"
#include "services/tasks/TaskRepository.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

// `m_operations` is made from `m_environment` after it has been moved in, so `m_environment` must
// stay declared before `m_operations`.
ProjectTaskCommands::ProjectTaskCommands(TaskPageEnvironment environment, QObject &guard, TaskBulkEditHost &rows,
                                         ProjectHubHost &hub, MacStoreHydratable &store)
    : m_environment(std::move(environment)), m_operations(TaskRowOperations::make(m_environment)), m_guard(guard),
      m_rows(rows), m_hub(hub), m_store(store)
{
}

// Each write holds the operations and its target by value: the page may go while it runs.

QCoro::Task<> ProjectTaskCommands::addSubtask(TaskItem task, QString text)
{
    const auto operations = m_operations;
    co_await operations->addSubtask(rowTarget(), std::move(task), std::move(text));
}

QCoro::Task<> ProjectTaskCommands::addNote(TaskItem task, QString text)
{
    const auto operations = m_operations;
    co_await operations->addNote(rowTarget(), std::move(task), std::move(text));
}

QCoro::Task<> ProjectTaskCommands::addLink(TaskItem task, QString url, QString title)
{
    const auto operations = m_operations;
    co_await operations->addLink(rowTarget(), std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> ProjectTaskCommands::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const auto operations = m_operations;
    // The project is read from the hub when the call starts, not when the write ends.
    co_await operations->setAssignees(rowTarget(), std::move(task), std::move(assigneeIds), m_hub.project());
}

QCoro::Task<> ProjectTaskCommands::renameTask(TaskItem task, QString title)
{
    const auto operations = m_operations;
    co_await operations->renameTask(rowTarget(), std::move(task), std::move(title));
}

QCoro::Task<> ProjectTaskCommands::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                              std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto operations = m_operations;
    co_await operations->setDueDate(rowTarget(), std::move(task), dueDate, recurrence);
}

QCoro::Task<> ProjectTaskCommands::toggleCompleted(TaskItem task)
{
    // `this` may be destroyed while the request is pending. So the rows and the store are held as
    // plain pointers and used only while `self` still points at the guard.
    QPointer<QObject> self(&m_guard);
    const auto operations = m_operations;
    TaskBulkEditHost *rows = &m_rows;
    MacStoreHydratable *store = &m_store;
    // Without a signed-in user nothing is sent and no activity is recorded.
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user)
        co_return;
    std::exception_ptr failure;
    std::optional<TaskCompletionResult> result;
    try {
        // Only completing yields a result. An empty `result` after a successful request therefore
        // means the task was reopened.
        if (task.isOpen())
            result = co_await operations->repository().completeTask(task.id);
        else
            co_await operations->repository().reopenTask(task.id);
    } catch (...) {
        // On a failure the error is reported to the page if it still exists. No activity is
        // recorded and the rows are not reloaded.
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            rows->reportWriteFailure(failure);
        co_return;
    }
    if (result) {
        // The completed task is written into the store source only while the page is alive and has
        // a source.
        if (self && store->source())
            store->source()->upsert(result->task);
        // The activity is recorded even when the page is gone, because `operations` is held here.
        operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    } else {
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
    }
    // The rows reload only while the page is still alive.
    if (self)
        co_await rows->reloadAfterWrite();
}

// Completing is what the bulk bar asks for: a picked task that is already completed stays so.
QCoro::Task<> ProjectTaskCommands::completeTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    co_await operations->completeInBulk(bulkTarget(), std::move(tasks));
}

QCoro::Task<> ProjectTaskCommands::togglePriority(TaskItem task)
{
    const auto operations = m_operations;
    co_await operations->togglePriority(rowTarget(), std::move(task));
}

QCoro::Task<> ProjectTaskCommands::markTasksPriority(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    // Tasks already marked priority are dropped, so the bulk mark never unmarks a task the way
    // `togglePriority` does.
    tasks.removeIf([](const TaskItem &task) { return task.isPriority.value_or(false); });
    co_await operations->markPriorityInBulk(bulkTarget(), std::move(tasks));
}

QCoro::Task<PingOutcome> ProjectTaskCommands::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<> ProjectTaskCommands::deleteTask(TaskItem task)
{
    const auto operations = m_operations;
    QList<TaskItem> tasks;
    tasks.append(std::move(task));
    // A single delete takes the bulk path with a one-item list. The flag is false here and true in
    // `deleteTasks`.
    co_await operations->deleteInBulk(bulkTarget(), std::move(tasks), false);
}

QCoro::Task<> ProjectTaskCommands::deleteTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    co_await operations->deleteInBulk(bulkTarget(), std::move(tasks), true);
}

QCoro::Task<TaskDuplicationOutcome> ProjectTaskCommands::duplicate(TaskItem task, QString title)
{
    const auto operations = m_operations;
    co_return co_await operations->duplicate(std::move(task), std::move(title), m_hub.project());
}

QHash<QUuid, Project> ProjectTaskCommands::projectOfEach(const QList<TaskItem> &tasks) const
{
    QHash<QUuid, Project> projectByTaskId;
    // Every task maps to the page's one project, whatever its own `projectId`. A task id listed
    // twice gives one entry.
    for (const TaskItem &task : tasks)
        projectByTaskId.insert(task.id, m_hub.project());
    return projectByTaskId;
}

QCoro::Task<> ProjectTaskCommands::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    const auto operations = m_operations;
    // The projects are taken before `tasks` is moved into the call; the reverse order would read
    // an empty list.
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->assignInBulk(bulkTarget(), std::move(tasks), std::move(projects), std::move(personIds));
}

QCoro::Task<> ProjectTaskCommands::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    const auto operations = m_operations;
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->unassignInBulk(bulkTarget(), std::move(tasks), std::move(projects), std::move(personIds));
}
