// The board cards' task operations of TeamPipelineViewModel: optimistic edits over the task
// repository's confirmed writes, completion, rows-first deletion, and the assignee writes, pings
// and duplication the task pages share.
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/domain/TaskEditActivityLog.h"
#include "services/domain/TaskListTextEdits.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "viewmodels/tasks/TaskRowHost.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

// Sends the task to the store first, then to the board's own list. A completed task leaves the
// board and an open one replaces its held copy. A task the board doesn't hold leaves the board
// unchanged, though the store still gets it.
void TeamPipelineViewModel::applyTaskUpdate(const TaskItem &task)
{
    if (m_source)
        m_source->upsert(task);
    // Works on a copy so setTasks can compare the held list with the new one.
    QList<TaskItem> tasks = m_tasks;
    if (task.isCompleted.value_or(false)) {
        tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    } else {
        const auto held = std::find_if(tasks.begin(), tasks.end(), [&](const TaskItem &t) { return t.id == task.id; });
        if (held == tasks.end())
            return;
        *held = task;
    }
    setTasks(std::move(tasks));
}

// Shows `changed` at once and awaits the backend write. On failure it puts `original` back and
// shows the message. It returns true only for a confirmed write; a board destroyed during the
// await also gives false, so callers skip their activity logging.
QCoro::Task<bool> TeamPipelineViewModel::editTask(TaskItem original, TaskItem changed, QCoro::Task<> write)
{
    applyTaskUpdate(changed);
    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations; // the repository the write runs on
    std::exception_ptr failure;
    try {
        co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    // After the await, members are touched only if the board still exists.
    if (!self)
        co_return false;
    if (failure) {
        applyTaskUpdate(original);
        fail(failure);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> TeamPipelineViewModel::addSubtask(TaskItem task, QString text)
{
    // When appendingSubtask gives no value, nothing is edited or written.
    const std::optional<QString> subtasks = appendingSubtask(task.subtasks, text);
    if (!subtasks)
        co_return;
    // The subtask activity entry is logged only when editTask reports the write confirmed.
    if (co_await editTask(task, task.withSubtasks(*subtasks),
                          m_rowOperations->repository().updateSubtasks(task.id, subtasks)))
        logSubtaskChanges(m_activityLog, task, subtasks, m_services.currentUserId());
}

QCoro::Task<> TeamPipelineViewModel::addNote(TaskItem task, QString text)
{
    const std::optional<QString> notes = appendingNote(task.notes, text);
    if (!notes)
        co_return;
    co_await editTask(task, task.withNotes(*notes), m_rowOperations->repository().updateNotes(task.id, notes));
}

QCoro::Task<> TeamPipelineViewModel::addLink(TaskItem task, QString address, std::optional<QString> title)
{
    // A missing link title is passed on as an empty string.
    const std::optional<QString> description = appendingTaskLink(task.description, address, title.value_or(QString()));
    if (!description)
        co_return;
    co_await editTask(task, task.withDescription(*description),
                      m_rowOperations->repository().updateDescription(task.id, description));
}

QCoro::Task<> TeamPipelineViewModel::renameTask(TaskItem task, QString title)
{
    const QString trimmed = title.trimmed();
    // A title that is blank after trimming, or equal to the current one, is ignored. For example,
    // "  Plan " on a task titled "Plan" writes nothing.
    if (trimmed.isEmpty() || trimmed == task.title)
        co_return;
    if (co_await editTask(task, task.withTitle(trimmed), m_rowOperations->repository().renameTask(task.id, trimmed)))
        logTaskRename(m_activityLog, task, trimmed, m_services.currentUserId());
}

QCoro::Task<> TeamPipelineViewModel::togglePriority(TaskItem task)
{
    // A task with no priority value counts as not priority, so its first toggle sets it.
    const bool priority = !task.isPriority.value_or(false);
    co_await editTask(task, task.withPriority(priority), m_rowOperations->repository().setPriority(task.id, priority));
}

QCoro::Task<> TeamPipelineViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                std::optional<TaskRecurrenceFrequency> frequency)
{
    // A rule only goes with a due date: clearing the date also clears the recurrence, whatever
    // `frequency` holds.
    const std::optional<TaskRecurrenceFrequency> rule = dueDate ? frequency : std::nullopt;
    if (!co_await editTask(task, task.withRecurrenceFrequency(dueDate, rule),
                           m_rowOperations->repository().updateDueDate(task.id, dueDate, rule)))
        co_return;
    // Both entries follow only a confirmed write, recurrence first.
    logRecurrenceChange(m_activityLog, task, rule, m_services.currentUserId());
    logDueDateChange(m_activityLog, task, dueDate, m_services.currentUserId());
}

// Reopening waits for the backend and changes the board only on failure, restoring the tasks held
// at the call. Completing removes the card and marks the task complete in the store first, then
// undoes both if the backend throws or gives no result.
QCoro::Task<> TeamPipelineViewModel::toggleCompleted(TaskItem task)
{
    // Snapshot taken before any change; every rollback below goes back to it.
    const QList<TaskItem> kept = m_tasks;
    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    std::exception_ptr failure;
    if (task.isCompleted.value_or(false)) {
        try {
            co_await operations->repository().reopenTask(task.id);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self && failure) {
            setTasks(kept);
            fail(failure);
        }
        co_return;
    }

    QList<TaskItem> tasks = m_tasks;
    tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    setTasks(std::move(tasks));
    if (m_source)
        m_source->upsert(task.withCompletion(true, std::nullopt, *m_services.clock));
    std::optional<TaskCompletionResult> result;
    try {
        result = co_await operations->repository().completeTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // No result means the completion did not go through, whatever was caught.
    if (!result) {
        setTasks(kept);
        if (m_source)
            m_source->upsert(task);
        fail(failure);
        co_return;
    }
    // The backend drops every working mark of a completed task; the board does the same.
    QList<TaskPipelineWorking> working = m_workingRows;
    working.removeIf([&](const TaskPipelineWorking &row) { return row.taskId == task.id; });
    setWorkingRows(std::move(working));
    // The store gets the backend's copy of the completed task, then the reduced working rows.
    if (m_source) {
        m_source->upsert(result->task);
        m_source->syncWorking(m_workingRows);
    }
}

// Removes the task, its ranks and its working rows from the board and the store before the backend
// delete. If the delete fails, it restores all three lists and the store's rows and shows the
// message.
QCoro::Task<> TeamPipelineViewModel::deleteTask(TaskItem task)
{
    const QList<TaskItem> keptTasks = m_tasks;
    const QList<TaskPipelineRank> keptRanks = m_ranks;
    const QList<TaskPipelineWorking> keptWorking = m_workingRows;
    const auto ofTask = [&](const auto &row) { return row.taskId == task.id; };
    QList<TaskItem> tasks = m_tasks;
    tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    // Ranks and working rows are cut in place, so the one setTasks below publishes all three lists
    // together.
    m_ranks.removeIf(ofTask);
    m_workingRows.removeIf(ofTask);
    setTasks(std::move(tasks));
    if (m_source)
        m_source->remove({task.id});

    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    std::exception_ptr failure;
    try {
        // The row goes first and must be confirmed; attachments follow only then.
        co_await operations->repository().deleteTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // A confirmed delete, or a board destroyed meanwhile, needs nothing more.
    if (!self || !failure)
        co_return;
    m_ranks = keptRanks;
    m_workingRows = keptWorking;
    setTasks(keptTasks);
    if (m_source) {
        m_source->upsert(task);
        // The store gets the restored task and both restored row lists, as the board held them
        // before the delete.
        m_source->syncRanks(m_ranks);
        m_source->syncWorking(m_workingRows);
    }
    fail(failure);
}

namespace {

// The board as one assignee write sees it: edits reach the board, a failure is kept for the
// board to restore its rank and working rows before it shows the message.
class BoardRowHost final : public TaskRowHost {
public:
    explicit BoardRowHost(TeamPipelineViewModel &board) : m_board(board) { }
    void applyTaskUpdate(const TaskItem &task) override { m_board.applyTaskUpdate(task); }
    // Only the error is kept here. A later report replaces an earlier one, and setAssignees shows
    // it after the rollback.
    void reportWriteFailure(const std::exception_ptr &error) override { failure = error; }

    std::exception_ptr failure;

private:
    TeamPipelineViewModel &m_board;
};

} // namespace

// Without the task's project held, no write is made and a projectIdentityUnavailable error is
// shown instead.
QCoro::Task<> TeamPipelineViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const auto project = m_projectsById.constFind(task.projectId);
    if (project == m_projectsById.cend()) {
        fail(std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
        co_return;
    }
    const Project held = *project;
    const QList<TaskPipelineRank> keptRanks = m_ranks;
    const QList<TaskPipelineWorking> keptWorking = m_workingRows;
    // A personal project takes no assignees, so the list sent is empty whatever was chosen.
    const QList<QUuid> next = isPersonalProject(held) ? QList<QUuid>() : assigneeIds;
    // Rows of people leaving the task go before the write. For example, assignees A,B becoming B,C
    // drops A's rank and working rows and keeps B's.
    const auto leavesTask = [&](const auto &row) { return row.taskId == task.id && !next.contains(row.userId); };
    QList<TaskPipelineRank> ranks = m_ranks;
    ranks.removeIf(leavesTask);
    QList<TaskPipelineWorking> working = m_workingRows;
    working.removeIf(leavesTask);
    // Ranks are set directly so that setWorkingRows publishes both lists in one pass.
    m_ranks = std::move(ranks);
    setWorkingRows(std::move(working));
    if (m_source) {
        m_source->syncRanks(m_ranks);
        m_source->syncWorking(m_workingRows);
    }

    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    BoardRowHost host(*this);
    const TaskRowTarget target{this, &host};
    // The row operations apply task edits through the host and report a failure to it rather than
    // to the board.
    co_await operations->setAssignees(target, std::move(task), next, held);
    if (!self || !host.failure)
        co_return;
    // Rows are restored only after a reported failure on a board that still exists; the task
    // itself was already handled through the host.
    m_ranks = keptRanks;
    setWorkingRows(keptWorking);
    if (m_source) {
        m_source->syncRanks(m_ranks);
        m_source->syncWorking(m_workingRows);
    }
    fail(host.failure);
}

QCoro::Task<PingOutcome> TeamPipelineViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_rowOperations;
    co_return co_await operations->pingAssignees(std::move(task));
}

// Throws projectUnavailable when the task's project isn't held. A duplicate created before the
// session changed is returned without touching the board. Otherwise the created task joins the
// board and the store.
QCoro::Task<TaskDuplicationOutcome> TeamPipelineViewModel::duplicateTask(TaskItem task, QString title)
{
    const auto project = m_projectsById.constFind(task.projectId);
    if (project == m_projectsById.cend())
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const Project held = *project;
    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(std::move(task), std::move(title), held);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskDuplicationOutcome::Created &created = *outcome.createdRow();
    QList<TaskItem> tasks = m_tasks;
    // Any copy with the same id is dropped first, so the task is held once.
    tasks.removeIf([&created](const TaskItem &held) { return held.id == created.task.id; });
    tasks.append(created.task);
    setTasks(std::move(tasks));
    if (m_source)
        m_source->upsert(created.task);
    co_return outcome;
}

// Assignees missing from the directory are skipped, and the status update count defaults to 0. A
// task whose project isn't held gets no project or colour.
TaskRowMeta TeamPipelineViewModel::rowMeta(const TaskItem &task) const
{
    TaskRowMeta meta;
    const auto &profiles = m_services.directory->profilesById();
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>{})) {
        if (const auto profile = profiles.constFind(id); profile != profiles.cend())
            meta.assignees.append(*profile);
    }
    meta.statusUpdateCount = m_services.directory->statusUpdateCounts().value(task.id, 0);
    if (const auto project = m_projectsById.constFind(task.projectId); project != m_projectsById.cend()) {
        meta.project = *project;
        meta.projectColor = project->color;
    }
    return meta;
}

std::optional<QString> TeamPipelineViewModel::projectOrganizationName(const TaskItem &task) const
{
    const auto project = m_projectsById.constFind(task.projectId);
    return project == m_projectsById.cend() ? std::nullopt : project->organizationName;
}

// With the project held, offers whoever the directory lists as assignable to it. Otherwise it
// offers only the current assignees the directory knows.
QList<Profile> TeamPipelineViewModel::assigneeChoices(const TaskItem &task) const
{
    if (const auto project = m_projectsById.constFind(task.projectId); project != m_projectsById.cend())
        return m_services.directory->assignableProfiles(*project);
    QList<Profile> current;
    const auto &profiles = m_services.directory->profilesById();
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>{})) {
        if (const auto profile = profiles.constFind(id); profile != profiles.cend())
            current.append(*profile);
    }
    return current;
}
