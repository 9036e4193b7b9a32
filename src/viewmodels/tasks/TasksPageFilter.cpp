/*
 * Applies the page's optional smart filter to tasks and orders each project's tasks. group hands
 * TasksProjectGrouping a per-task test built on the filter and then orders every group it gets
 * back.
 */
#include "viewmodels/tasks/TasksPageFilter.h"

#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <algorithm>

bool TasksPageFilter::matches(const TaskItem &task, const std::optional<QUuid> &userId) const
{
    // With no filter, or nobody signed in, every task matches.
    if (!m_filter || !userId)
        return true;
    return m_filter->matches(task, *userId, m_calendar.now(), m_calendar);
}

QList<TaskItem> TasksPageFilter::ordered(QList<TaskItem> tasks) const
{
    if (!isThisWeek())
        return tasks;
    // The partition is stable, so order inside each side is kept: [done A, open B, done C, open D]
    // becomes [B, D, A, C].
    std::stable_partition(tasks.begin(), tasks.end(), [](const TaskItem &task) { return task.isOpen(); });
    return tasks;
}

QList<TasksProjectGroup> TasksPageFilter::group(const QList<Project> &shown, const QList<TaskItem> &tasks,
                                                const QUuid &userId) const
{
    // now is read once, so every task in one grouping is judged against the same moment.
    const Timestamp now = m_calendar.now();
    QList<TasksProjectGroup> groups = TasksProjectGrouping::group(shown, tasks, [&](const TaskItem &task) {
        return !m_filter || m_filter->matches(task, userId, now, m_calendar);
    });
    for (TasksProjectGroup &group : groups)
        group.tasks = ordered(std::move(group.tasks));
    return groups;
}
