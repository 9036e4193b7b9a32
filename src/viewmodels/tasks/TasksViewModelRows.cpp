// The row operations of the task pages: completion, edits, pings, deletion, duplication and the
// bulk edits. The shared halves live in TaskRowOperations; what is page-specific (which rows
// leave, which stay, the select mode and the reloads) lives here.

#include "viewmodels/tasks/TasksViewModel.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

namespace {

QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

QList<QUuid> idListOf(const QList<TaskItem> &tasks)
{
    QList<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.append(task.id);
    return ids;
}

} // namespace

std::unique_ptr<TaskDetailViewModel> TasksViewModel::makeDetailViewModel(const TaskItem &task,
                                                                         TaskDetailCallbacks callbacks)
{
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

QCoro::Task<> TasksViewModel::toggleCompleted(TaskItem task)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;

    if (!task.isOpen()) {
        std::exception_ptr failure;
        try {
            co_await operations->repository().reopenTask(task.id);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (self)
                reportWriteFailure(failure);
            co_return;
        }
        // The task was reopened whether or not the page is still open: the row is written.
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
        if (!self)
            co_return;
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
    if (isThisWeekWithSource()) {
        replaceTask(result->task);
    } else {
        removeTask(task.id);
        if (m_expandedTaskId == task.id)
            setExpandedTaskId(std::nullopt);
    }
    if (m_source)
        m_source->upsert(result->task);
    const QList<TaskItem> completed{result->task};
    co_await m_environment.directory->prefetchCompletionActors(completed);
    if (self && result->nextTask) {
        ++m_forcedLoads;
        co_await load(true);
    }
}

QCoro::Task<> TasksViewModel::completeTasks(QList<TaskItem> tasks)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    if (tasks.isEmpty())
        co_return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const Timestamp now = m_environment.calendar.now();
    const bool inPlace = isThisWeekWithSource();
    if (inPlace) {
        for (const TaskItem &task : tasks)
            replaceTask(task.withCompletion(true, now, m_environment.calendar.clock()));
    } else {
        removeTasks(idsOf(tasks));
    }
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task.withCompletion(true, now, m_environment.calendar.clock()));
    }
    endSelectMode();

    QList<TaskCompletionResult> results;
    std::exception_ptr failure;
    try {
        results = co_await operations->completeInTurn(tasks, *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The reload brings back what the backend holds, the tasks it completed before the
        // failure included; the error is shown after it so the reload does not clear it.
        ++m_forcedLoads;
        co_await load(true);
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    bool anyNext = false;
    for (const TaskCompletionResult &result : results) {
        if (m_source)
            m_source->upsert(result.task);
        if (isThisWeekWithSource())
            replaceTask(result.task);
        anyNext = anyNext || result.nextTask.has_value();
    }
    if (anyNext) {
        ++m_forcedLoads;
        co_await load(true);
    }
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
    if (!project)
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, *project);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    if (m_source)
        m_source->upsert(copy);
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
        setGroups(std::move(groups));
        pruneToVisibleTasks();
        co_return outcome;
    }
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
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    if (tasks.isEmpty())
        co_return;
    for (const TaskItem &task : tasks)
        applyTaskUpdate(task.withPriority(true));
    endSelectMode();
    std::exception_ptr failure;
    try {
        co_await operations->repository().setPriorityForTasks(idListOf(tasks), true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !failure)
        co_return;
    for (const TaskItem &task : tasks)
        applyTaskUpdate(task);
    // Part of the rows may have changed before the refusal: the store reloads them as stored.
    ++m_forcedLoads;
    co_await load(true);
    if (self)
        reportWriteFailure(failure);
}

QCoro::Task<PingOutcome> TasksViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<> TasksViewModel::deleteTask(TaskItem task)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const QList<TasksProjectGroup> kept = m_groups;
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
    removeTask(task.id);
    if (m_source)
        m_source->remove({task.id});
    std::exception_ptr failure;
    try {
        co_await operations->repository().deleteTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        operations->recordTaskActivity(*user, QStringLiteral("deleted"), task);
        co_return;
    }
    if (!self)
        co_return;
    setGroups(kept);
    if (m_source)
        m_source->upsert(task);
    reportWriteFailure(failure);
}

QCoro::Task<> TasksViewModel::deleteTasks(QList<TaskItem> tasks)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    if (tasks.isEmpty())
        co_return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const QSet<QUuid> ids = idsOf(tasks);
    const QList<TasksProjectGroup> kept = m_groups;
    removeTasks(ids);
    if (m_source)
        m_source->remove(ids);
    endSelectMode();
    std::exception_ptr failure;
    try {
        co_await operations->repository().deleteTasks(QList<QUuid>(ids.cbegin(), ids.cend()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        for (const TaskItem &task : tasks)
            operations->recordTaskActivity(*user, QStringLiteral("deleted"), task);
        co_return;
    }
    if (!self)
        co_return;
    setGroups(kept);
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task);
    }
    // Some rows may have been deleted before the refusal: the reload shows them as stored.
    ++m_forcedLoads;
    co_await load(true);
    if (self)
        reportWriteFailure(failure);
}

QCoro::Task<> TasksViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                         std::optional<TaskRecurrenceFrequency> recurrence)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

QCoro::Task<> TasksViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    std::function<QList<QUuid>(const QList<QUuid> &)> transform = [personIds](const QList<QUuid> &previous) {
        return appendMissingIds(previous, personIds);
    };
    co_await bulkEdit(std::move(tasks), std::move(transform));
}

QCoro::Task<> TasksViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    std::function<QList<QUuid>(const QList<QUuid> &)> transform = [personIds](const QList<QUuid> &previous) {
        return removeIds(previous, personIds);
    };
    co_await bulkEdit(std::move(tasks), std::move(transform));
}

QCoro::Task<> TasksViewModel::bulkEdit(QList<TaskItem> tasks,
                                       std::function<QList<QUuid>(const QList<QUuid> &)> transform)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    QHash<QUuid, Project> projectByTaskId;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks)
            projectByTaskId.insert(task.id, group.project);
    }
    for (const TaskItem &task : tasks) {
        if (!projectByTaskId.contains(task.id)) {
            reportWriteFailure(
                std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
            co_return;
        }
    }
    QList<TaskAssigneeChange> changes;
    for (const TaskItem &task : tasks) {
        const Project &project = projectByTaskId[task.id];
        const QList<QUuid> previous = task.assigneeIds.value_or(QList<QUuid>());
        const QList<QUuid> next = isPersonalProject(project) ? QList<QUuid>() : transform(previous);
        if (next != previous)
            changes.append({task, previous, next, project});
    }
    if (changes.isEmpty())
        co_return;
    const qsizetype total = changes.size();
    const TaskRowTarget target{this, this};
    const int failed = co_await operations->writeAssigneeChanges(target, std::move(changes));
    if (self && failed > 0) {
        setLoadState(LoadState::error(
            QStringLiteral("Updated %1 tasks. %2 could not be updated.").arg(total - failed).arg(failed)));
    }
}
