#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timestamp.h"
#include "services/tasks/TaskCompletionResult.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
class TableQuery;
} // namespace zelvor::backend

class AssignmentChangeNotifier;

// The one way to the backend's "tasks" table and its completion procedure: reads, completion,
// field writes, creation, duplication and deletion. It keeps no state, so every owner makes its
// own over the one shared client. Lives on the GUI thread; failures are thrown unchanged, with
// TaskRepositoryError added where a write is checked.
class TaskRepository {
public:
    // The notifier tells the assignees of a new occurrence of a repeating task; none sends nothing.
    explicit TaskRepository(zelvor::backend::BackendClient &client, std::shared_ptr<const Clock> clock = nullptr,
                            AssignmentChangeNotifier *notifier = nullptr);

    // Reads. Empty project lists and blank searches cost no request.
    QCoro::Task<QList<TaskItem>> fetchOpenTasks(QList<QUuid> projectIds);
    QCoro::Task<QList<TaskItem>> fetchFocusTasks(QList<QUuid> projectIds);
    // Completed in [start, end), newest first, ties by id descending.
    QCoro::Task<QList<TaskItem>> fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start, Timestamp end);
    QCoro::Task<QList<TaskItem>> fetchTasks(QUuid projectId);
    QCoro::Task<std::optional<TaskItem>> fetchTaskIfExists(QUuid id);
    QCoro::Task<TaskItem> fetchTask(QUuid id);
    QCoro::Task<QList<TaskItem>> searchTasks(QString query, QList<QUuid> projectIds, int limit);
    // The title pattern that matches `query` literally anywhere, case aside.
    static QString searchPattern(const QString &query);

    // Completion through the backend's procedure; a repeating task's next occurrence is announced
    // to its assignees before the call returns.
    QCoro::Task<TaskCompletionResult> completeTask(QUuid id);
    // One after another, in order; the first failure ends the batch.
    QCoro::Task<QList<TaskCompletionResult>> completeTasks(QList<QUuid> ids);
    QCoro::Task<> reopenTask(QUuid id);

    // Field writes. Every write must change its rows: one that changes fewer throws writeRefused,
    // one whose answer carries no count throws writeUnconfirmed.
    QCoro::Task<> renameTask(QUuid id, QString title);
    QCoro::Task<> setPriority(QUuid id, bool isPriority);
    QCoro::Task<> setPriorityForTasks(QList<QUuid> ids, bool isPriority);
    QCoro::Task<> updateSubtasks(QUuid id, std::optional<QString> subtasks);
    QCoro::Task<> updateNotes(QUuid id, std::optional<QString> notes);
    QCoro::Task<> updateDescription(QUuid id, std::optional<QString> description);
    QCoro::Task<> updateAssignees(QUuid id, QList<QUuid> assigneeIds, Project project);
    QCoro::Task<> updateDueDate(QUuid id, std::optional<Timestamp> dueDate,
                                std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> moveTask(QUuid id, Project project);

    // Creation: the stored row comes back with its id and defaults.
    QCoro::Task<TaskItem> createTask(QString title, Project project, QList<QUuid> assigneeIds, int position,
                                     std::optional<Timestamp> dueDate, std::optional<QString> notes,
                                     std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<TaskItem> duplicateTask(TaskItem source, QString title, Project project, QList<QUuid> assigneeIds);

    // Payloads, public so their exact keys can be checked.
    static Json insertPayload(const QString &title, const Project &project, const QList<QUuid> &assigneeIds,
                              int position, const std::optional<Timestamp> &dueDate,
                              const std::optional<QString> &notes,
                              const std::optional<TaskRecurrenceFrequency> &recurrence);
    static Json duplicatePayload(const TaskItem &source, const QString &title, const Project &project,
                                 const QList<QUuid> &assigneeIds);
    static Json dueDatePatch(const std::optional<Timestamp> &dueDate,
                             const std::optional<TaskRecurrenceFrequency> &recurrence);
    static Json movePatch(const Project &project);

    // Deletion: the rows go first and must be confirmed; only then are the files of the deleted
    // tasks removed from storage, so a refused delete never costs the attachments.
    QCoro::Task<> deleteTask(QUuid id);
    QCoro::Task<> deleteTasks(QList<QUuid> ids);

private:
    QCoro::Task<QList<TaskItem>> readTasks(zelvor::backend::TableQuery query);
    QCoro::Task<> writeConfirmed(QList<QUuid> ids, Json patch);
    QCoro::Task<> announceNextOccurrence(TaskItem nextTask);
    QCoro::Task<QList<QPair<QUuid, QString>>> attachmentPaths(QList<QUuid> taskIds);
    QCoro::Task<> removeAttachmentObjects(QStringList paths);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<const Clock> m_clock;
    AssignmentChangeNotifier *m_notifier;
};
