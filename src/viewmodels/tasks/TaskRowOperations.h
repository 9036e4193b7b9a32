#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Timestamp.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/tasks/TaskCompletionResult.h"
#include "viewmodels/tasks/TaskAssigneeChange.h"
#include "viewmodels/tasks/TaskBulkEditTarget.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskRowTarget.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ActivityLogService;
class TaskDuplicationBinding;
class TaskRepository;

// The row operations every task list shares (the smart-filter pages and the project page):
// optimistic field edits that are undone when the backend refuses them, pings, assignee edits
// single and in bulk, completion one task at a time, deletion and duplication, and the edits
// across the picked tasks with their rollback. Each page keeps one, made with make(); an
// operation keeps it alive until it ends, and touches the page only while the page's object
// exists. The target is passed by reference: the calling page keeps it in its own awaiting
// coroutine, so one watcher of the page exists per operation. GUI thread.
class TaskRowOperations : public std::enable_shared_from_this<TaskRowOperations> {
public:
    static constexpr auto pingSignInMessage = "Ping failed. Sign in again and try once more.";

    static std::shared_ptr<TaskRowOperations> make(TaskPageEnvironment environment);
    ~TaskRowOperations();

    const TaskPageEnvironment &environment() const { return m_environment; }
    TaskRepository &repository() { return *m_tasks; }
    ActivityLogService &activityLog() { return *m_activityLog; }
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }

    // One "task" row of the activity log, written in the background.
    void recordTaskActivity(const QUuid &userId, const QString &action, const TaskItem &task);

    // Shows `edited`, awaits the write and, when it fails, shows `before` again and reports the
    // failure. Answers whether the write was saved.
    QCoro::Task<bool> editRow(const TaskRowTarget &target, TaskItem before, TaskItem edited,
                              std::function<QCoro::Task<>()> write);

    // Reopens or completes one task and records it in the activity log, also when the page has
    // gone meanwhile; a failed write is reported to the page while it is open. Answer whether
    // the task was reopened, and the completion's result (none when it failed).
    QCoro::Task<bool> reopen(const TaskRowTarget &target, TaskItem task, QUuid userId);
    QCoro::Task<std::optional<TaskCompletionResult>> complete(const TaskRowTarget &target, TaskItem task, QUuid userId);

    QCoro::Task<> renameTask(const TaskRowTarget &target, TaskItem task, QString title);
    QCoro::Task<> togglePriority(const TaskRowTarget &target, TaskItem task);
    QCoro::Task<> setDueDate(const TaskRowTarget &target, TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> addSubtask(const TaskRowTarget &target, TaskItem task, QString text);
    QCoro::Task<> addNote(const TaskRowTarget &target, TaskItem task, QString text);
    QCoro::Task<> addLink(const TaskRowTarget &target, TaskItem task, QString url, QString title);
    // The task's project decides: a personal project takes no assignees.
    QCoro::Task<> setAssignees(const TaskRowTarget &target, TaskItem task, QList<QUuid> assigneeIds, Project project);

    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);

    // Deletes one task whose row the page has already taken off (rows and files, the rows
    // confirmed first); a refused delete runs `putBack`, which shows the row again, and reports
    // the failure.
    QCoro::Task<> deleteTask(const TaskRowTarget &target, TaskItem task, std::function<void()> putBack);

    // Applies every change at once, writes them side by side (a failed write does not stop the
    // others), then follows up one change at a time in order: activity and notices for a saved
    // change, the old row for a failed one. Answers how many writes failed.
    QCoro::Task<int> writeAssigneeChanges(const TaskRowTarget &target, QList<TaskAssigneeChange> changes);

    // Completes the tasks one after another in the given order and writes the "completed task"
    // row of each as soon as the backend has completed it, so that a failure part-way leaves a
    // row for every task the backend did complete; the failure is then thrown.
    QCoro::Task<QList<TaskCompletionResult>> completeInTurn(QList<TaskItem> tasks, QUuid userId);

    // --- Edits across the picked tasks: the page's side goes through the target's host ---

    // Shows the tasks completing and leaves select mode, completes them in turn and shows what
    // the backend completed. When it stops part-way the page reloads to show what the backend
    // holds, then the failure is reported.
    QCoro::Task<> completeInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks);
    // Shows the tasks as priority and leaves select mode; a refused write puts the rows back and
    // reloads them, since the backend may have changed some before refusing.
    QCoro::Task<> markPriorityInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks);
    // Takes the tasks off the page and deletes them; a refused write puts the rows back. With
    // `picked` the edit leaves select mode and a refusal reloads the page, since the backend
    // may have deleted some rows before refusing.
    QCoro::Task<> deleteInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks, bool picked);
    // Adds the people to, or takes them off, each task of a team project (`projectByTaskId`
    // holds the project of every task); a task of a personal project loses its assignees. The
    // writes that fail are summed up on the page.
    QCoro::Task<> assignInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                               QHash<QUuid, Project> projectByTaskId, QList<QUuid> personIds);
    QCoro::Task<> unassignInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                                 QHash<QUuid, Project> projectByTaskId, QSet<QUuid> personIds);

    // Creates the copy; answers createdBeforeSessionChanged when the signed-in session changed
    // while it was written, so the page shows only a copy of the current session. The caller
    // decides where the page shows it.
    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title, Project project);

private:
    explicit TaskRowOperations(TaskPageEnvironment environment);

    using AssigneeTransform = std::function<QList<QUuid>(const QList<QUuid> &)>;

    QCoro::Task<bool> writeAssignees(TaskAssigneeChange change);
    QCoro::Task<> editAssigneesInBulk(const TaskBulkEditTarget &target, QList<TaskItem> tasks,
                                      QHash<QUuid, Project> projectByTaskId, AssigneeTransform transform);

    TaskPageEnvironment m_environment;
    std::shared_ptr<TaskRepository> m_tasks;
    std::unique_ptr<ActivityLogService> m_activityLog;
    std::unique_ptr<TaskDuplicationBinding> m_duplication;
};
