#pragma once

#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Timestamp.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "viewmodels/tasks/TaskBulkEditTarget.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class MacStoreHydratable;
class ProjectHubHost;
class TaskRowOperations;

// The project page's writes to its task rows, one task or the picked ones: each goes through the
// shared task row operations with the page as their host, and its result reaches the page and the
// store as those operations publish it. The bulk completion completes every open task picked and
// leaves completed ones as they are. GUI thread.
class ProjectTaskCommands {
public:
    // `guard` is the page's object: a write that outlives it finds it gone. `rows` the page's
    // side of the edits, `hub` the project as shown, `store` the page's store source.
    ProjectTaskCommands(TaskPageEnvironment environment, QObject &guard, TaskBulkEditHost &rows, ProjectHubHost &hub,
                        MacStoreHydratable &store);

    QCoro::Task<> addSubtask(TaskItem task, QString text);
    QCoro::Task<> addNote(TaskItem task, QString text);
    QCoro::Task<> addLink(TaskItem task, QString url, QString title);
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds);
    QCoro::Task<> renameTask(TaskItem task, QString title);
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> completeTasks(QList<TaskItem> tasks);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> markTasksPriority(QList<TaskItem> tasks);
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);
    QCoro::Task<> deleteTask(TaskItem task);
    QCoro::Task<> deleteTasks(QList<TaskItem> tasks);
    // The backend's copy of the task in this project; the page lists it.
    QCoro::Task<TaskDuplicationOutcome> duplicate(TaskItem task, QString title);
    QCoro::Task<> bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds);
    QCoro::Task<> bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds);

private:
    TaskRowTarget rowTarget() const { return {&m_guard, &m_rows}; }
    TaskBulkEditTarget bulkTarget() const { return {&m_guard, &m_rows}; }
    QHash<QUuid, Project> projectOfEach(const QList<TaskItem> &tasks) const;

    TaskPageEnvironment m_environment;
    std::shared_ptr<TaskRowOperations> m_operations;
    QObject &m_guard;
    TaskBulkEditHost &m_rows;
    ProjectHubHost &m_hub;
    MacStoreHydratable &m_store;
};
