// The row operations of the task pages: completion, edits, pings, deletion, duplication and the
// bulk edits. The operations themselves live in TaskRowOperations; what is page-specific (which
// rows leave, which stay, the select mode and the reloads) lives here.

#include "viewmodels/tasks/TasksViewModel.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

namespace {

// Duplicate ids in the list collapse into one entry, so the set can be smaller than the list.
QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

} // namespace

std::unique_ptr<TaskDetailViewModel> TasksViewModel::makeDetailViewModel(const TaskItem &task,
                                                                         TaskDetailCallbacks callbacks)
{
    // The guard lets a detail panel that outlives this page drop its updates and refusals instead
    // of calling into a destroyed model; other callback fields pass through as the caller set
    // them.
    QPointer<TasksViewModel> page(this);
    callbacks.taskChanged = [page](const TaskItem &changed) {
        if (page)
            page->applyTaskUpdate(changed);
    };
    callbacks.contentWriteRefused = [page](const QString &message) {
        if (page)
            page->setLoadState(LoadState::error(message));
    };
    return std::make_unique<TaskDetailViewModel>(task, m_environment, std::move(callbacks));
}

QMetaObject::Connection TasksViewModel::followTasks(QObject *context, std::function<void()> changed)
{
    // The connection fires on every groupsChanged and ends when `context` is destroyed.
    return connect(this, &TasksViewModel::groupsChanged, context, std::move(changed));
}

QCoro::Task<> TasksViewModel::toggleCompleted(TaskItem task)
{
    // Each await below may outlast the page, so `self` is checked before touching members, and the
    // shared_ptr copy keeps the operations alive meanwhile.
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    // With no signed-in user nothing is written and no activity is recorded.
    if (!user)
        co_return;

    // A closed task is reopened and the page is then read afresh by a forced load rather than
    // patched row by row.
    if (!task.isOpen()) {
        std::exception_ptr failure;
        try {
            co_await operations->repository().reopenTask(task.id);
        } catch (...) {
            failure = std::current_exception();
        }
        // On failure no activity is recorded, and the failure reaches the page only if it still
        // exists.
        if (failure) {
            if (self)
                reportWriteFailure(failure);
            co_return;
        }
        // The task was reopened whether or not the page is still open: the row is written.
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
        if (!self)
            co_return;
        // Counted so forcedLoadCount reports loads this model started.
        ++m_forcedLoads;
        co_await load(true);
        co_return;
    }

    std::optional<TaskCompletionResult> result;
    std::exception_ptr failure;
    try {
        result = co_await operations->repository().completeTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    if (!self)
        co_return;
    // On the this-week page with a store source, the task stays listed as completed; on every
    // other page its row leaves, and the expanded panel closes if it showed this task.
    if (isThisWeekWithSource()) {
        replaceTask(result->task);
    } else {
        removeTask(task.id);
        if (m_expandedTaskId == task.id)
            setExpandedTaskId(std::nullopt);
    }
    // The store copy takes the completed task as well, so the snapshot agrees with the rows.
    if (m_source)
        m_source->upsert(result->task);
    const QList<TaskItem> completed{result->task};
    // This await can also outlast the page, hence the second `self` check.
    co_await m_environment.directory->prefetchCompletionActors(completed);
    // A completion that yields a next task forces a load so the new task can be listed.
    if (self && result->nextTask) {
        ++m_forcedLoads;
        co_await load(true);
    }
}

QCoro::Task<> TasksViewModel::completeTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    // The bulk work runs in TaskRowOperations, which calls back into this page through the
    // TaskBulkEditHost hooks below.
    co_await operations->completeInBulk(target, std::move(tasks));
}

void TasksViewModel::showTasksCompleting(const QList<TaskItem> &tasks)
{
    // One `now` is read, so every row and its store copy carry the same completion time.
    const Timestamp now = m_environment.calendar.now();
    if (isThisWeekWithSource()) {
        for (const TaskItem &task : tasks)
            replaceTask(task.withCompletion(true, now, m_environment.calendar.clock()));
    } else {
        // Off the this-week page the completed rows simply leave.
        removeTasks(idsOf(tasks));
    }
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task.withCompletion(true, now, m_environment.calendar.clock()));
    }
}

// Returns true when any result has a next task; with three results of which one has a next task,
// the result is true. Off the this-week page the rows are not touched here.
bool TasksViewModel::showTasksCompleted(const QList<TaskCompletionResult> &results)
{
    bool anyNext = false;
    for (const TaskCompletionResult &result : results) {
        if (m_source)
            m_source->upsert(result.task);
        if (isThisWeekWithSource())
            replaceTask(result.task);
        anyNext = anyNext || result.nextTask.has_value();
    }
    return anyNext;
}

QCoro::Task<> TasksViewModel::reloadAfterWrite()
{
    ++m_forcedLoads;
    co_await load(true);
}

void TasksViewModel::reportPartialFailure(const QString &message)
{
    setLoadState(LoadState::error(message));
}

QCoro::Task<> TasksViewModel::addSubtask(TaskItem task, QString text)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> TasksViewModel::addNote(TaskItem task, QString text)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> TasksViewModel::addLink(TaskItem task, QString url, QString title)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> TasksViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    // Only a task whose project is listed in one of the page's groups can be reassigned; otherwise
    // an error is reported and nothing is written.
    const std::optional<Project> project = groupProject(task.projectId);
    if (!project) {
        reportWriteFailure(
            std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
        co_return;
    }
    const TaskRowTarget target{this, this};
    co_await m_operations->setAssignees(target, std::move(task), std::move(assigneeIds), *project);
}

QCoro::Task<TaskDuplicationOutcome> TasksViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<Project> project = groupProject(task.projectId);
    // Throws, rather than returning an outcome, when the task's project is not among the groups.
    if (!project)
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, *project);
    // A copy created before the session changed, or after the page closed, leaves the rows and the
    // store copy untouched.
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    if (m_source)
        m_source->upsert(copy);
    // A copy the page's filter would not list is kept in the store but not in the rows; with a
    // filter and no user it is likewise not listed.
    if (m_filter) {
        const std::optional<QUuid> user = currentUserId();
        if (!user || !m_filter->matches(copy, *user, m_environment.calendar.now(), m_environment.calendar))
            co_return outcome;
    }
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].project.id != project->id)
            continue;
        QList<TaskItem> tasks;
        qsizetype insertAt = -1;
        // Any row already holding the copy is skipped so the copy appears once, and insertAt
        // becomes the index just after the original: for [A, T, B] duplicating T, A gives size 1,
        // T gives size 2, so insertAt is 2 and the result is [A, T, C, B]. Without T the copy goes
        // at the end.
        for (const TaskItem &listed : m_groups[g].tasks) {
            if (listed.id == copy.id)
                continue;
            tasks.append(listed);
            if (listed.id == task.id)
                insertAt = tasks.size();
        }
        tasks.insert(insertAt < 0 ? tasks.size() : insertAt, copy);
        QList<TasksProjectGroup> groups = m_groups;
        groups[g] = {*project, std::move(tasks)};
        // Passed without `touched`, so the groups stop following the store and its next change
        // rebuilds them.
        setGroups(std::move(groups));
        pruneToVisibleTasks();
        co_return outcome;
    }
    // No group holds the project, so the page is read afresh once realtime changes settle.
    scheduleRealtimeRefresh();
    co_return outcome;
}

QCoro::Task<> TasksViewModel::renameTask(TaskItem task, QString title)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->renameTask(target, std::move(task), std::move(title));
}

QCoro::Task<> TasksViewModel::togglePriority(TaskItem task)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->togglePriority(target, std::move(task));
}

QCoro::Task<> TasksViewModel::markTasksPriority(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->markPriorityInBulk(target, std::move(tasks));
}

QCoro::Task<PingOutcome> TasksViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<> TasksViewModel::deleteTask(TaskItem task)
{
    // With no signed-in user the row stays and nothing is deleted.
    if (!currentUserId())
        co_return;
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
    // The row leaves before the write; putBack lets the operations restore it if the delete fails.
    std::function<void()> putBack = removeTaskRows({task});
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->deleteTask(target, std::move(task), std::move(putBack));
}

QCoro::Task<> TasksViewModel::deleteTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->deleteInBulk(target, std::move(tasks), true);
}

std::function<void()> TasksViewModel::removeTaskRows(const QList<TaskItem> &tasks)
{
    const QSet<QUuid> ids = idsOf(tasks);
    // The closure copies the groups as they stand before removal, so calling it restores the exact
    // earlier order and puts the tasks back into the store copy.
    std::function<void()> putBack = [this, kept = m_groups, tasks] {
        setGroups(kept);
        if (m_source) {
            for (const TaskItem &task : tasks)
                m_source->upsert(task);
        }
    };
    removeTasks(ids);
    if (m_source)
        m_source->remove(ids);
    return putBack;
}

QCoro::Task<> TasksViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                         std::optional<TaskRecurrenceFrequency> recurrence)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

// Maps each listed task to its group's project; unlisted tasks have no entry, and a task listed in
// two groups maps to the later group's project.
QHash<QUuid, Project> TasksViewModel::projectsOfListedTasks() const
{
    QHash<QUuid, Project> projectByTaskId;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks)
            projectByTaskId.insert(task.id, group.project);
    }
    return projectByTaskId;
}

QCoro::Task<> TasksViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    // The bulk edit gets the project of every listed task, not only the picked ones.
    co_await operations->assignInBulk(target, std::move(tasks), projectsOfListedTasks(), std::move(personIds));
}

QCoro::Task<> TasksViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->unassignInBulk(target, std::move(tasks), projectsOfListedTasks(), std::move(personIds));
}
