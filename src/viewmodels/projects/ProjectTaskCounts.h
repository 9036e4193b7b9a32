#pragma once

#include "models/TaskItem.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

// The open and overdue task counts of the sidebar's listed projects, with the project and the
// overdue mark each counted task was counted under, so that one changed or removed task moves
// the counts by one. Each change answers whether the counts changed. GUI thread.
class ProjectTaskCounts {
public:
    explicit ProjectTaskCounts(TaskPageEnvironment environment);

    const QHash<QUuid, int> &active() const { return m_active; }
    const QHash<QUuid, int> &overdue() const { return m_overdue; }
    bool isTaskOverdue(const TaskItem &task, Timestamp now) const;

    // Counts the open tasks of the projects afresh.
    bool recount(const QList<TaskItem> &tasks, const QList<QUuid> &projectIds);
    // Zero for every project (a count that could not be fetched).
    bool showZeros(const QList<QUuid> &projectIds);
    bool clear();
    bool countChangedTask(const TaskItem &task);
    bool countRemovedTask(const QUuid &taskId);
    bool removeProject(const QUuid &projectId);

private:
    bool setCounts(QHash<QUuid, int> active, QHash<QUuid, int> overdue);

    TaskPageEnvironment m_environment;
    QHash<QUuid, int> m_active;
    QHash<QUuid, int> m_overdue;
    QHash<QUuid, QUuid> m_countedTaskProject;
    QHash<QUuid, bool> m_countedTaskOverdue;
};
