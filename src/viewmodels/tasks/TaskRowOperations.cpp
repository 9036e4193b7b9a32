/*
 * Carries out the edits that a task row or a bulk selection can make. Most edits first show their
 * result on the host page, then write through the repository, and on failure show the earlier task
 * again and report the error. On success they log activity and, for assignee changes, send
 * notifications. Single-field edits go through editRow, and bulk assignee edits go through
 * editAssigneesInBulk and writeAssigneeChanges. Most coroutines hold a shared pointer to this
 * object so it outlives their awaits, and they check target.alive() before touching the host after
 * a suspension.
 */
#include "viewmodels/tasks/TaskRowOperations.h"

#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TaskDuplication.h"
#include "services/domain/TaskEditActivityLog.h"
#include "services/domain/TaskEditActivityTexts.h"
#include "services/domain/TaskListTextEdits.h"
#include "services/domain/TextTrimming.h"
#include "services/session/TasksRealtimeService.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "services/workspace/ActivityLogService.h"
#include "viewmodels/tasks/TaskDuplicationBinding.h"

#include <vector>

namespace {

// Duplicate ids collapse; deleteInBulk uses this so each id is sent only once.
QSet<QUuid> taskIdSet(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

// Keeps the tasks' order and any duplicates.
QList<QUuid> taskIdList(const QList<TaskItem> &tasks)
{
    QList<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.append(task.id);
    return ids;
}

} // namespace

// Instances are always made inside a shared_ptr, because the coroutines below call
// shared_from_this, which needs one to exist.
std::shared_ptr<TaskRowOperations> TaskRowOperations::make(TaskPageEnvironment environment)
{
    return std::shared_ptr<TaskRowOperations>(new TaskRowOperations(std::move(environment)));
}

// The duplication binding reads the authorisation epoch through a lambda, so it gets the channel's
// current value on each call, or 0 when there is no channel.
TaskRowOperations::TaskRowOperations(TaskPageEnvironment environment)
    : m_environment(std::move(environment)), m_tasks(m_environment.makeTaskRepository()),
      m_activityLog(std::make_unique<ActivityLogService>(*m_environment.client))
{
    const TaskPageEnvironment &env = m_environment;
    m_duplication = std::make_unique<TaskDuplicationBinding>(
        env.currentUserId, [realtime = env.realtime] { return realtime ? realtime->authorizationEpoch() : 0; },
        *env.directory, *m_tasks, *m_activityLog, *env.notifications);
}

TaskRowOperations::~TaskRowOperations() = default;

// Activity always targets the task itself and is labelled with the task's title at call time.
void TaskRowOperations::recordTaskActivity(const QUuid &userId, const QString &action, const TaskItem &task)
{
    m_activityLog->log(userId, action, ActivityEvent::TargetType::task, task.id, task.title);
}

// Shows `edited` before `write` starts. If `write` throws, it shows `before` again and hands the
// failure to the host, but only if the host still exists. Returns true only when `write`
// completes. If the target is already gone it returns false and `write` never runs. The tasks are
// taken by value so they stay valid across the await.
QCoro::Task<bool> TaskRowOperations::editRow(const TaskRowTarget &target, TaskItem before, TaskItem edited,
                                             std::function<QCoro::Task<>()> write)
{
    const auto self = shared_from_this();
    if (!target.alive())
        co_return false;
    target.host->applyTaskUpdate(edited);
    try {
        co_await write();
        co_return true;
    } catch (...) {
        if (target.alive()) {
            target.host->applyTaskUpdate(before);
            target.host->reportWriteFailure(std::current_exception());
        }
    }
    co_return false;
}

QCoro::Task<> TaskRowOperations::renameTask(const TaskRowTarget &target, TaskItem task, QString title)
{
    const auto self = shared_from_this();
    const QString trimmed = fullyTrimmed(title);
    // A title that is empty after trimming, or that equals the current title, writes nothing. For
    // example, "  Plan " on a task titled "Plan" is a no-op.
    if (trimmed.isEmpty() || trimmed == task.title)
        co_return;
    const QUuid id = task.id;
    // Each write is a named function, never a closure made inside the awaited call: g++ 12
    // destroys such a temporary twice when the call suspends.
    TaskItem edited = task.withTitle(trimmed);
    std::function<QCoro::Task<>()> write = [this, id, trimmed] { return m_tasks->renameTask(id, trimmed); };
    const bool saved = co_await editRow(target, task, std::move(edited), std::move(write));
    // The log receives the task as it was together with the new title, and nothing is logged when
    // the write failed.
    if (saved)
        logTaskRename(*m_activityLog, task, trimmed, currentUserId());
}

QCoro::Task<> TaskRowOperations::togglePriority(const TaskRowTarget &target, TaskItem task)
{
    const auto self = shared_from_this();
    // A task with no priority value counts as not a priority, so toggling it sets priority on.
    const bool priority = !task.isPriority.value_or(false);
    const QUuid id = task.id;
    TaskItem edited = task.withPriority(priority);
    std::function<QCoro::Task<>()> write = [this, id, priority] { return m_tasks->setPriority(id, priority); };
    co_await editRow(target, task, std::move(edited), std::move(write));
}

QCoro::Task<> TaskRowOperations::setDueDate(const TaskRowTarget &target, TaskItem task,
                                            std::optional<Timestamp> dueDate,
                                            std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto self = shared_from_this();
    // A task without a due date cannot repeat.
    const std::optional<TaskRecurrenceFrequency> effective = dueDate ? recurrence : std::nullopt;
    const QUuid id = task.id;
    TaskItem edited = task.withRecurrenceFrequency(dueDate, effective);
    std::function<QCoro::Task<>()> write = [this, id, dueDate, recurrence] {
        return m_tasks->updateDueDate(id, dueDate, recurrence);
    };
    const bool saved = co_await editRow(target, task, std::move(edited), std::move(write));
    if (!saved)
        co_return;
    // Both changes are logged only after a successful save, recurrence first, each compared
    // against the task as it was before the edit.
    logRecurrenceChange(*m_activityLog, task, effective, currentUserId());
    logDueDateChange(*m_activityLog, task, dueDate, currentUserId());
}

QCoro::Task<> TaskRowOperations::addSubtask(const TaskRowTarget &target, TaskItem task, QString text)
{
    const auto self = shared_from_this();
    // When no value comes back, the task is left as it is and nothing is written.
    const std::optional<QString> subtasks = appendingSubtask(task.subtasks, text);
    if (!subtasks)
        co_return;
    const QUuid id = task.id;
    TaskItem edited = task.withSubtasks(*subtasks);
    std::function<QCoro::Task<>()> write = [this, id, subtasks] { return m_tasks->updateSubtasks(id, subtasks); };
    const bool saved = co_await editRow(target, task, std::move(edited), std::move(write));
    // Only subtask additions are logged here; notes and links below write without an activity
    // entry.
    if (saved)
        logSubtaskChanges(*m_activityLog, task, subtasks, currentUserId());
}

QCoro::Task<> TaskRowOperations::addNote(const TaskRowTarget &target, TaskItem task, QString text)
{
    const auto self = shared_from_this();
    // With no value back, no edit is made and no write happens.
    const std::optional<QString> notes = appendingNote(task.notes, text);
    if (!notes)
        co_return;
    const QUuid id = task.id;
    TaskItem edited = task.withNotes(*notes);
    std::function<QCoro::Task<>()> write = [this, id, notes] { return m_tasks->updateNotes(id, notes); };
    co_await editRow(target, task, std::move(edited), std::move(write));
}

QCoro::Task<> TaskRowOperations::addLink(const TaskRowTarget &target, TaskItem task, QString url, QString title)
{
    const auto self = shared_from_this();
    // With no description back, nothing is shown or written.
    const std::optional<QString> description = appendingTaskLink(task.description, url, title);
    if (!description)
        co_return;
    const QUuid id = task.id;
    TaskItem edited = task.withDescription(*description);
    std::function<QCoro::Task<>()> write = [this, id, description] {
        return m_tasks->updateDescription(id, description);
    };
    co_await editRow(target, task, std::move(edited), std::move(write));
}

// Unlike editRow, this fetches the profiles of everyone added or removed between the optimistic
// update and the write, so profilesById can name them when the activity texts are built.
QCoro::Task<> TaskRowOperations::setAssignees(const TaskRowTarget &target, TaskItem task, QList<QUuid> assigneeIds,
                                              Project project)
{
    const auto self = shared_from_this();
    const QList<QUuid> previous = task.assigneeIds.value_or(QList<QUuid>());
    // A personal project's task always ends up with no assignees, whatever ids were asked for.
    const QList<QUuid> next = isPersonalProject(project) ? QList<QUuid>() : assigneeIds;
    // With the host gone, nothing is shown, fetched or written.
    if (!target.alive())
        co_return;
    target.host->applyTaskUpdate(task.withAssigneeIds(next));
    QSet<QUuid> people(previous.cbegin(), previous.cend());
    people.unite(QSet<QUuid>(next.cbegin(), next.cend()));
    co_await m_environment.directory->prefetchProfiles(people);
    try {
        co_await m_tasks->updateAssignees(task.id, next, project);
    } catch (...) {
        if (target.alive()) {
            // The task as it was before, with its earlier assignees, is shown again.
            target.host->applyTaskUpdate(task);
            target.host->reportWriteFailure(std::current_exception());
        }
        co_return;
    }
    // Activity is logged only when someone is signed in. The notifications below are sent either
    // way, with the current user passed as it is then.
    if (const std::optional<QUuid> user = currentUserId()) {
        logTaskActivityTexts(*m_activityLog, *user, task.id, task.title,
                             assigneeChangeTexts(previous, next, *user, m_environment.directory->profilesById()));
    }
    co_await m_environment.notifications->notifyAssignmentChanges(task, previous, next, currentUserId(), false);
}

// Refuses with the sign-in message unless both the directory's profile and the session's user
// exist and are the same person. After the ping the user is read again. If it changed meanwhile,
// no activity is logged and the result becomes accountChanged.
QCoro::Task<PingOutcome> TaskRowOperations::pingAssignees(TaskItem task)
{
    const auto self = shared_from_this();
    const std::optional<Profile> sender = m_environment.directory->currentUserProfile();
    const std::optional<QUuid> user = currentUserId();
    if (!sender || !user || *user != sender->id)
        co_return PingOutcome::failure(QString::fromLatin1(pingSignInMessage));

    const PingOutcome outcome = co_await m_environment.notifications->ping(task, sender);
    // Counts sent, partiallySent and accountChanged as reaching someone; logging the activity also
    // needs at least one ping counted.
    const bool reachedSomeone = outcome.kind == PingOutcome::Kind::sent
        || outcome.kind == PingOutcome::Kind::partiallySent || outcome.kind == PingOutcome::Kind::accountChanged;
    if (currentUserId() == sender->id) {
        if (reachedSomeone && outcome.pinged > 0)
            recordTaskActivity(sender->id, QStringLiteral("pinged assignees on"), task);
        co_return outcome;
    }
    // For example, a partiallySent outcome with 3 pings after the user switched gives
    // accountChanged(3), while a failed one gives accountChanged(0).
    co_return PingOutcome::accountChanged(reachedSomeone ? outcome.pinged : 0);
}

// Turns any failure into false, so one failed write does not stop the others awaited in
// writeAssigneeChanges.
QCoro::Task<bool> TaskRowOperations::writeAssignees(TaskAssigneeChange change)
{
    try {
        co_await m_tasks->updateAssignees(change.task.id, change.nextIds, change.project);
        co_return true;
    } catch (...) {
        // Counted in the edit's summary; the row goes back in the follow-up.
        co_return false;
    }
}

// Returns how many changes failed. An empty list returns 0 without touching the host. Every change
// is shown first, even while a dead host skips the display, and the union of all previous and next
// ids is prefetched once before any write.
QCoro::Task<int> TaskRowOperations::writeAssigneeChanges(const TaskRowTarget &target, QList<TaskAssigneeChange> changes)
{
    const auto self = shared_from_this();
    if (changes.isEmpty())
        co_return 0;
    QSet<QUuid> people;
    for (const TaskAssigneeChange &change : changes) {
        if (target.alive())
            target.host->applyTaskUpdate(change.task.withAssigneeIds(change.nextIds));
        people.unite(QSet<QUuid>(change.previousIds.cbegin(), change.previousIds.cend()));
        people.unite(QSet<QUuid>(change.nextIds.cbegin(), change.nextIds.cend()));
    }
    co_await m_environment.directory->prefetchProfiles(people);

    // All writes start before the first is awaited; each catches its own failure.
    std::vector<QCoro::Task<bool>> writes;
    writes.reserve(changes.size());
    for (const TaskAssigneeChange &change : changes)
        writes.push_back(writeAssignees(change));
    // The writes are awaited in order, so saved[i] always belongs to changes[i].
    QList<bool> saved;
    for (QCoro::Task<bool> &write : writes)
        saved.append(co_await std::move(write));

    int failed = 0;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const TaskAssigneeChange &change = changes[i];
        // A failed change shows its task as it was before. A saved change is logged and its
        // notifications sent, one change after another.
        if (!saved[i]) {
            ++failed;
            if (target.alive())
                target.host->applyTaskUpdate(change.task);
            continue;
        }
        if (const std::optional<QUuid> user = currentUserId()) {
            logTaskActivityTexts(*m_activityLog, *user, change.task.id, change.task.title,
                                 assigneeChangeTexts(change.previousIds, change.nextIds, *user,
                                                     m_environment.directory->profilesById()));
        }
        // Awaited per change, so notifications go out in the order of `changes`.
        co_await m_environment.notifications->notifyAssignmentChanges(change.task, change.previousIds, change.nextIds,
                                                                      currentUserId(), false);
    }
    co_return failed;
}

// Not optimistic: nothing is shown on the host here, and a failure is only reported. Activity is
// logged under the given userId, not the session's user.
QCoro::Task<bool> TaskRowOperations::reopen(const TaskRowTarget &target, TaskItem task, QUuid userId)
{
    const auto self = shared_from_this();
    try {
        co_await m_tasks->reopenTask(task.id);
    } catch (...) {
        if (target.alive())
            target.host->reportWriteFailure(std::current_exception());
        co_return false;
    }
    recordTaskActivity(userId, QStringLiteral("reopened task"), task);
    co_return true;
}

// Gives the repository's completion result, or nullopt after a reported failure. Like reopen, it
// changes nothing on the host itself.
QCoro::Task<std::optional<TaskCompletionResult>> TaskRowOperations::complete(const TaskRowTarget &target, TaskItem task,
                                                                             QUuid userId)
{
    const auto self = shared_from_this();
    std::optional<TaskCompletionResult> result;
    try {
        result = co_await m_tasks->completeTask(task.id);
    } catch (...) {
        if (target.alive())
            target.host->reportWriteFailure(std::current_exception());
        co_return std::nullopt;
    }
    recordTaskActivity(userId, QStringLiteral("completed task"), task);
    co_return result;
}

// Completes tasks one after another and logs each right after its own completion. A throw ends the
// loop and propagates, so earlier tasks stay completed and logged.
QCoro::Task<QList<TaskCompletionResult>> TaskRowOperations::completeInTurn(QList<TaskItem> tasks, QUuid userId)
{
    const auto self = shared_from_this();
    QList<TaskCompletionResult> results;
    for (const TaskItem &task : tasks) {
        results.append(co_await m_tasks->completeTask(task.id));
        recordTaskActivity(userId, QStringLiteral("completed task"), task);
    }
    co_return results;
}

// Needs a signed-in user. The tasks are shown as completing and select mode ends before any write
// starts.
QCoro::Task<> TaskRowOperations::completeInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks)
{
    const auto self = shared_from_this();
    if (tasks.isEmpty() || !target.alive())
        co_return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    target.host->showTasksCompleting(tasks);
    target.host->endSelectMode();

    QList<TaskCompletionResult> results;
    std::exception_ptr failure;
    try {
        results = co_await completeInTurn(tasks, *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!target.alive())
        co_return;
    if (failure) {
        // The reload brings back what the backend holds, the tasks it completed before the
        // failure included; the error is shown after it so the reload does not clear it.
        co_await target.host->reloadAfterWrite();
        if (target.alive())
            target.host->reportWriteFailure(failure);
        co_return;
    }
    // A reload follows only when the host's showTasksCompleted returns true.
    if (target.host->showTasksCompleted(results))
        co_await target.host->reloadAfterWrite();
}

// Shows every task as a priority and ends select mode, then sends one write for all ids. Success
// logs nothing and reloads nothing.
QCoro::Task<> TaskRowOperations::markPriorityInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks)
{
    const auto self = shared_from_this();
    if (tasks.isEmpty() || !target.alive())
        co_return;
    for (const TaskItem &task : tasks)
        target.host->applyTaskUpdate(task.withPriority(true));
    target.host->endSelectMode();
    std::exception_ptr failure;
    try {
        co_await m_tasks->setPriorityForTasks(taskIdList(tasks), true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!target.alive() || !failure)
        co_return;
    // Each task is shown again with its earlier values before the reload.
    for (const TaskItem &task : tasks)
        target.host->applyTaskUpdate(task);
    // Part of the rows may have changed before the refusal: the store reloads them as stored.
    co_await target.host->reloadAfterWrite();
    if (target.alive())
        target.host->reportWriteFailure(failure);
}

// Does not take the row out itself; `putBack` restores it when the delete fails. The user is read
// before the delete, and activity is logged only if one was signed in. With the host gone,
// `putBack` is not called.
QCoro::Task<> TaskRowOperations::deleteTask(const TaskRowTarget &target, TaskItem task, std::function<void()> putBack)
{
    const auto self = shared_from_this();
    const std::optional<QUuid> user = currentUserId();
    std::exception_ptr failure;
    try {
        // Deletes and confirms the row before the task's files go.
        co_await m_tasks->deleteTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (user)
            recordTaskActivity(*user, QStringLiteral("deleted"), task);
        co_return;
    }
    if (!target.alive())
        co_return;
    putBack();
    target.host->reportWriteFailure(failure);
}

// The rows leave the page before the write, and removeTaskRows returns the step that restores
// them. A signed-in user is required, and only a picked deletion ends select mode.
QCoro::Task<> TaskRowOperations::deleteInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks, bool picked)
{
    const auto self = shared_from_this();
    if (tasks.isEmpty() || !target.alive())
        co_return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const QSet<QUuid> ids = taskIdSet(tasks);
    const std::function<void()> putBack = target.host->removeTaskRows(tasks);
    if (picked)
        target.host->endSelectMode();
    std::exception_ptr failure;
    try {
        // Rows first: a task whose row the backend kept is reported, never shown as deleted.
        co_await m_tasks->deleteTasks(QList<QUuid>(ids.cbegin(), ids.cend()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Logs one entry for each task in the list given.
        for (const TaskItem &task : tasks)
            recordTaskActivity(*user, QStringLiteral("deleted"), task);
        co_return;
    }
    if (!target.alive())
        co_return;
    putBack();
    // Only a picked deletion reloads after the put-back; other deletions are only restored.
    if (picked) {
        // Some rows may have been deleted before the refusal: the reload shows them as stored.
        co_await target.host->reloadAfterWrite();
    }
    if (target.alive())
        target.host->reportWriteFailure(failure);
}

// Adds each person the task lacks and keeps the existing assignees.
QCoro::Task<> TaskRowOperations::assignInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                                              QHash<QUuid, Project> projectByTaskId, QList<QUuid> personIds)
{
    AssigneeTransform transform = [personIds](const QList<QUuid> &previous) {
        return appendMissingIds(previous, personIds);
    };
    co_await editAssigneesInBulk(target, std::move(tasks), std::move(projectByTaskId), std::move(transform));
}

// Removes the given people from each task's assignees.
QCoro::Task<> TaskRowOperations::unassignInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                                                QHash<QUuid, Project> projectByTaskId, QSet<QUuid> personIds)
{
    AssigneeTransform transform = [personIds](const QList<QUuid> &previous) { return removeIds(previous, personIds); };
    co_await editAssigneesInBulk(target, std::move(tasks), std::move(projectByTaskId), std::move(transform));
}

// Every task needs its project in projectByTaskId. One missing project stops the whole edit with a
// projectIdentityUnavailable error before anything is shown. Tasks whose assignees would not
// change are dropped. For example, assigning A to tasks holding [A, B] and [B] changes only the
// second.
QCoro::Task<> TaskRowOperations::editAssigneesInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                                                     QHash<QUuid, Project> projectByTaskId, AssigneeTransform transform)
{
    const auto self = shared_from_this();
    if (!target.alive())
        co_return;
    for (const TaskItem &task : tasks) {
        if (!projectByTaskId.contains(task.id)) {
            target.host->reportWriteFailure(
                std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
            co_return;
        }
    }
    QList<TaskAssigneeChange> changes;
    for (const TaskItem &task : tasks) {
        // Every id was checked above, so operator[] finds an existing entry rather than inserting
        // a default.
        const Project &project = projectByTaskId[task.id];
        const QList<QUuid> previous = task.assigneeIds.value_or(QList<QUuid>());
        const QList<QUuid> next = isPersonalProject(project) ? QList<QUuid>() : transform(previous);
        if (next != previous)
            changes.append({task, previous, next, project});
    }
    if (changes.isEmpty())
        co_return;
    const qsizetype total = changes.size();
    const TaskRowTarget rows = target.rows();
    const int failed = co_await writeAssigneeChanges(rows, std::move(changes));
    // With 5 changes of which 2 failed, the message reads "Updated 3 tasks. 2 could not be
    // updated."; nothing is reported when all succeed.
    if (target.alive() && failed > 0) {
        target.host->reportPartialFailure(
            QStringLiteral("Updated %1 tasks. %2 could not be updated.").arg(total - failed).arg(failed));
    }
}

// An outcome already marked createdBeforeSessionChanged is returned as it is. Otherwise the
// created row's session is tested against the current user and epoch, and a mismatch turns the
// result into createdBeforeSessionChanged.
QCoro::Task<TaskDuplicationOutcome> TaskRowOperations::duplicate(TaskItem task, QString title, Project project)
{
    const auto self = shared_from_this();
    const TaskDuplicationOutcome outcome =
        co_await performTaskDuplication(std::move(task), std::move(title), std::move(project), *m_duplication);
    if (outcome.isCreatedBeforeSessionChanged())
        co_return outcome;
    // A copy made for a session that ended or changed while it was written is not shown.
    const TaskDuplicationOutcome::Created &created = *outcome.createdRow();
    // The epoch is passed as a callback, so it is read at the moment isCurrent asks for it.
    if (!created.session.isCurrent(m_environment.currentUserId(),
                                   [this] { return m_environment.authorizationEpoch(); }))
        co_return TaskDuplicationOutcome::createdBeforeSessionChanged();
    co_return outcome;
}
