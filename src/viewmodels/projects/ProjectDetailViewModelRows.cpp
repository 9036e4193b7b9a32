// The project page's task row operations: edits through the shared row operations, completion,
// priority, pings, deletion, duplication and the bulk assignee edits.
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/tasks/TaskCompletionResult.h"
#include "services/tasks/TaskRepository.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

namespace {

// Duplicate ids in the list collapse to one entry in the set.
QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

void removeWithIds(QList<TaskItem> &tasks, const QSet<QUuid> &ids)
{
    // Removes in place every row whose id is in the set, wherever it stands in the list.
    tasks.removeIf([&ids](const TaskItem &task) { return ids.contains(task.id); });
}

} // namespace

// The people a task on this page may be assigned to, as the directory lists them for the project.
QList<Profile> ProjectDetailViewModel::assigneeChoices() const
{
    // A personal project offers no choices, and neither does a page without a directory, so the
    // list comes back empty.
    if (isPersonalProject(m_project) || !m_environment.directory)
        return {};
    return m_environment.directory->assignableProfiles(m_project);
}

// --- Edits ---

QCoro::Task<> ProjectDetailViewModel::addSubtask(TaskItem task, QString text)
{
    // Each edit works through a local copy of m_operations, so nothing after the suspension reads
    // the member. The page fills both places of the row target.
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
    // Of the single-row edits, only this one also hands the page's project to the shared
    // operation.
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
    // The guarded pointer tells, after each suspension, whether the page still exists. Page state
    // is touched only while it does.
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    // Without a signed-in user nothing is written, because the activity record below needs the
    // user's id.
    if (!user)
        co_return;
    std::exception_ptr failure;
    std::optional<TaskCompletionResult> result;
    try {
        // An open task is completed and a closed one reopened. Only the completing branch assigns
        // result, and the code after the try reads that to tell the two paths apart.
        if (task.isOpen())
            result = co_await operations->repository().completeTask(task.id);
        else
            co_await operations->repository().reopenTask(task.id);
    } catch (...) {
        // The failure is kept and handled after the try, so a failed write neither records
        // activity nor reloads.
        failure = std::current_exception();
    }
    if (failure) {
        // A failure is reported only while the page still exists; either way the toggle ends
        // there.
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    if (result) {
        // The completed row the backend returned goes into the source at once. The reload below
        // follows it.
        if (self && m_source)
            m_source->upsert(result->task);
        // Activity is recorded through the operations copy even when the page is gone.
        operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    } else {
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
    }
    if (self)
        co_await reloadAfterWrite();
}

QCoro::Task<> ProjectDetailViewModel::completeTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    // Tasks already closed are dropped first, so only open tasks go to the bulk completion.
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    const TaskBulkEditTarget target{this, this};
    co_await operations->completeInBulk(target, std::move(tasks));
}

// The page shows completions once the backend has made them, after the reload.
void ProjectDetailViewModel::showTasksCompleting(const QList<TaskItem> &)
{
}

// Shows nothing itself, like showTasksCompleting, and answers true for every call.
bool ProjectDetailViewModel::showTasksCompleted(const QList<TaskCompletionResult> &)
{
    return true;
}

void ProjectDetailViewModel::reportPartialFailure(const QString &message)
{
    // A partial failure of a bulk edit becomes the page's error load state, carrying the given
    // message.
    setLoadState(LoadState::error(message));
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
    const auto operations = m_operations;
    // Tasks already marked as priority are dropped; a task with no priority value counts as not
    // priority and stays.
    tasks.removeIf([](const TaskItem &task) { return task.isPriority.value_or(false); });
    const TaskBulkEditTarget target{this, this};
    co_await operations->markPriorityInBulk(target, std::move(tasks));
}

// --- Ping ---

QCoro::Task<PingOutcome> ProjectDetailViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    // The outcome of the shared ping is handed back unchanged.
    co_return co_await operations->pingAssignees(std::move(task));
}

// --- Deletion ---

QCoro::Task<> ProjectDetailViewModel::deleteTask(TaskItem task)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QList<TaskItem> tasks;
    // A single task goes through the same bulk deletion as a one-item list. It passes false where
    // deleteTasks passes true.
    tasks.append(std::move(task));
    co_await operations->deleteInBulk(target, std::move(tasks), false);
}

QCoro::Task<> ProjectDetailViewModel::deleteTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->deleteInBulk(target, std::move(tasks), true);
}

std::function<void()> ProjectDetailViewModel::removeTaskRows(const QList<TaskItem> &tasks)
{
    // Snapshots of both lists, and the removed tasks, are captured before anything changes, so the
    // returned function can put every one of them back.
    const QSet<QUuid> ids = idsOf(tasks);
    // Running the function restores both lists wholesale and upserts the removed tasks into the
    // source again. Any list change made between this call and that run is replaced as well.
    std::function<void()> putBack = [this, keptActive = m_activeTasks, keptCompleted = m_completedTasks, tasks] {
        setActiveTasks(keptActive);
        setCompletedTasks(keptCompleted);
        if (m_source) {
            for (const TaskItem &task : tasks)
                m_source->upsert(task);
        }
    };
    QList<TaskItem> active = m_activeTasks;
    QList<TaskItem> completed = m_completedTasks;
    // Example: active [A,B,C] and completed [D] with B and D removed leave active [A,C] and
    // completed [].
    removeWithIds(active, ids);
    removeWithIds(completed, ids);
    setActiveTasks(std::move(active));
    setCompletedTasks(std::move(completed));
    if (m_source)
        m_source->remove(ids);
    return putBack;
}

// --- Duplication ---

QCoro::Task<TaskDuplicationOutcome> ProjectDetailViewModel::duplicateTask(TaskItem task, QString title)
{
    // The guarded pointer tells whether the page outlived the duplication write.
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, m_project);
    // The list is left untouched when the copy was created before the session changed or when the
    // page is gone. The outcome is returned as it is.
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    QList<TaskItem> active = m_activeTasks;
    // Any row already listed with the copy's id is dropped first, so the copy never shows twice.
    active.removeIf([&copy](const TaskItem &listed) { return listed.id == copy.id; });
    // Without the original in the active list, the copy goes at the end.
    qsizetype insertAt = active.size();
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (active[i].id == task.id) {
            // Otherwise the copy goes right after the original. For example, active [A,B,C] while
            // duplicating B gives [A,B,B',C].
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

QHash<QUuid, Project> ProjectDetailViewModel::projectOfEach(const QList<TaskItem> &tasks) const
{
    // Every task on this page belongs to the page's project, so each id maps to m_project.
    // Repeated ids keep one entry.
    QHash<QUuid, Project> projectByTaskId;
    for (const TaskItem &task : tasks)
        projectByTaskId.insert(task.id, m_project);
    return projectByTaskId;
}

QCoro::Task<> ProjectDetailViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->assignInBulk(target, std::move(tasks), std::move(projects), std::move(personIds));
}

QCoro::Task<> ProjectDetailViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->unassignInBulk(target, std::move(tasks), std::move(projects), std::move(personIds));
}
