// The project page's task row operations: edits through the shared row operations, completion,
// priority, pings, deletion, duplication and the bulk assignee edits.
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/tasks/TaskRepository.h"
#include "viewmodels/tasks/TaskAssigneeChange.h"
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

void removeWithIds(QList<TaskItem> &tasks, const QSet<QUuid> &ids)
{
    tasks.removeIf([&ids](const TaskItem &task) { return ids.contains(task.id); });
}

} // namespace

QList<Profile> ProjectDetailViewModel::assigneeChoices() const
{
    if (isPersonalProject(m_project) || !m_environment.directory)
        return {};
    return m_environment.directory->assignableProfiles(m_project);
}

// --- Edits ---

QCoro::Task<> ProjectDetailViewModel::addSubtask(TaskItem task, QString text)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> ProjectDetailViewModel::addNote(TaskItem task, QString text)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> ProjectDetailViewModel::addLink(TaskItem task, QString url, QString title)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> ProjectDetailViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->setAssignees(target, std::move(task), std::move(assigneeIds), m_project);
}

QCoro::Task<> ProjectDetailViewModel::renameTask(TaskItem task, QString title)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->renameTask(target, std::move(task), std::move(title));
}

QCoro::Task<> ProjectDetailViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

// --- Completion ---

QCoro::Task<> ProjectDetailViewModel::toggleCompleted(TaskItem task)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    std::exception_ptr failure;
    std::optional<TaskCompletionResult> result;
    try {
        if (task.isOpen())
            result = co_await operations->repository().completeTask(task.id);
        else
            co_await operations->repository().reopenTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    if (result) {
        if (self && m_source)
            m_source->upsert(result->task);
        operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    } else {
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
    }
    if (self)
        co_await reloadAfterWrite();
}

QCoro::Task<> ProjectDetailViewModel::completeTasks(QList<TaskItem> tasks)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    if (tasks.isEmpty())
        co_return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    endSelectMode();
    std::exception_ptr failure;
    try {
        // Each completed task gets its activity row as soon as the backend completed it, so a
        // failure part-way still leaves a row for every task that was completed.
        co_await operations->completeInTurn(tasks, *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    co_await reloadAfterWrite();
    if (self && failure)
        reportWriteFailure(failure);
}

// --- Priority ---

QCoro::Task<> ProjectDetailViewModel::togglePriority(TaskItem task)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->togglePriority(target, std::move(task));
}

QCoro::Task<> ProjectDetailViewModel::markTasksPriority(QList<TaskItem> tasks)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    tasks.removeIf([](const TaskItem &task) { return task.isPriority.value_or(false); });
    if (tasks.isEmpty())
        co_return;
    for (const TaskItem &task : tasks)
        applyTaskUpdate(task.withPriority(true));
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
    co_await reloadAfterWrite();
    if (self)
        reportWriteFailure(failure);
}

// --- Ping ---

QCoro::Task<PingOutcome> ProjectDetailViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

// --- Deletion ---

QCoro::Task<> ProjectDetailViewModel::deleteTask(TaskItem task)
{
    QList<TaskItem> tasks;
    tasks.append(std::move(task));
    co_await deleteRows(std::move(tasks), false);
}

QCoro::Task<> ProjectDetailViewModel::deleteTasks(QList<TaskItem> tasks)
{
    co_await deleteRows(std::move(tasks), true);
}

QCoro::Task<> ProjectDetailViewModel::deleteRows(QList<TaskItem> tasks, bool several)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    if (tasks.isEmpty())
        co_return;
    const QSet<QUuid> ids = idsOf(tasks);
    const QList<TaskItem> keptActive = m_activeTasks;
    const QList<TaskItem> keptCompleted = m_completedTasks;
    QList<TaskItem> active = m_activeTasks;
    QList<TaskItem> completed = m_completedTasks;
    removeWithIds(active, ids);
    removeWithIds(completed, ids);
    setActiveTasks(std::move(active));
    setCompletedTasks(std::move(completed));
    if (m_source)
        m_source->remove(ids);
    if (several)
        endSelectMode();
    std::exception_ptr failure;
    try {
        // Rows first: a task whose row the backend kept is reported, never shown as deleted.
        co_await operations->repository().deleteTasks(QList<QUuid>(ids.cbegin(), ids.cend()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (const std::optional<QUuid> user = operations->currentUserId()) {
            for (const TaskItem &task : tasks)
                operations->recordTaskActivity(*user, QStringLiteral("deleted"), task);
        }
        co_return;
    }
    if (!self)
        co_return;
    setActiveTasks(keptActive);
    setCompletedTasks(keptCompleted);
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task);
    }
    if (several) {
        // Some rows may have been deleted before the refusal: the reload shows them as stored.
        co_await reloadAfterWrite();
    }
    if (self)
        reportWriteFailure(failure);
}

// --- Duplication ---

QCoro::Task<TaskDuplicationOutcome> ProjectDetailViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, m_project);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    QList<TaskItem> active = m_activeTasks;
    active.removeIf([&copy](const TaskItem &listed) { return listed.id == copy.id; });
    qsizetype insertAt = active.size();
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (active[i].id == task.id) {
            insertAt = i + 1;
            break;
        }
    }
    active.insert(insertAt, copy);
    setActiveTasks(std::move(active));
    if (m_source)
        m_source->upsert(copy);
    co_return outcome;
}

// --- Bulk assignee edits ---

QCoro::Task<> ProjectDetailViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    std::function<QList<QUuid>(const QList<QUuid> &)> transform = [personIds](const QList<QUuid> &previous) {
        return appendMissingIds(previous, personIds);
    };
    co_await bulkEdit(std::move(tasks), std::move(transform));
}

QCoro::Task<> ProjectDetailViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    std::function<QList<QUuid>(const QList<QUuid> &)> transform = [personIds](const QList<QUuid> &previous) {
        return removeIds(previous, personIds);
    };
    co_await bulkEdit(std::move(tasks), std::move(transform));
}

QCoro::Task<> ProjectDetailViewModel::bulkEdit(QList<TaskItem> tasks,
                                               std::function<QList<QUuid>(const QList<QUuid> &)> transform)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const bool personal = isPersonalProject(m_project);
    QList<TaskAssigneeChange> changes;
    for (const TaskItem &task : tasks) {
        const QList<QUuid> previous = task.assigneeIds.value_or(QList<QUuid>());
        const QList<QUuid> next = personal ? QList<QUuid>() : transform(previous);
        if (next != previous)
            changes.append({task, previous, next, m_project});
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
