/*
 * Keeps the open and overdue task counts per listed project, along with a record of the project
 * and overdue mark each task was counted under. `recount` builds counts and records afresh;
 * `countChangedTask` and `countRemovedTask` then move them by one using the records. Every change
 * goes through `setCounts`, which answers false when nothing changed so callers can skip a
 * refresh. A project counts only while it is a key of `m_active`.
 */
#include "viewmodels/projects/ProjectTaskCounts.h"

#include <algorithm>

namespace {

void decrement(QHash<QUuid, int> &counts, const QUuid &id)
{
    // Never goes below zero. An id missing from the map is read as 0 and inserted with 0.
    counts.insert(id, std::max(0, counts.value(id) - 1));
}

} // namespace

ProjectTaskCounts::ProjectTaskCounts(TaskPageEnvironment environment) : m_environment(std::move(environment))
{
}

bool ProjectTaskCounts::setCounts(QHash<QUuid, int> active, QHash<QUuid, int> overdue)
{
    // Equal maps leave everything as it is and answer false.
    if (m_active == active && m_overdue == overdue)
        return false;
    m_active = std::move(active);
    m_overdue = std::move(overdue);
    return true;
}

bool ProjectTaskCounts::clear()
{
    // The per-task records are dropped as well, so a task that changes later is counted as new.
    m_countedTaskProject.clear();
    m_countedTaskOverdue.clear();
    return setCounts({}, {});
}

bool ProjectTaskCounts::showZeros(const QList<QUuid> &projectIds)
{
    QHash<QUuid, int> zeros;
    for (const QUuid &id : projectIds)
        zeros.insert(id, 0);
    m_countedTaskProject.clear();
    m_countedTaskOverdue.clear();
    return setCounts(zeros, zeros);
}

bool ProjectTaskCounts::recount(const QList<TaskItem> &tasks, const QList<QUuid> &projectIds)
{
    QHash<QUuid, int> active;
    QHash<QUuid, int> overdue;
    // Every listed project starts at zero, so a project without tasks shows 0. Only these keys are
    // counted.
    for (const QUuid &id : projectIds) {
        active.insert(id, 0);
        overdue.insert(id, 0);
    }
    QHash<QUuid, QUuid> countedProject;
    QHash<QUuid, bool> countedOverdue;
    const Timestamp now = m_environment.calendar.now();
    for (const TaskItem &task : tasks) {
        // Tasks of projects not listed are skipped. Every given task of a listed project counts as
        // active; openness is not checked here.
        auto found = active.find(task.projectId);
        if (found == active.end())
            continue;
        ++*found;
        countedProject.insert(task.id, task.projectId);
        const bool isOverdue = isTaskOverdue(task, now);
        countedOverdue.insert(task.id, isOverdue);
        if (isOverdue)
            ++overdue[task.projectId];
    }
    m_countedTaskProject = std::move(countedProject);
    m_countedTaskOverdue = std::move(countedOverdue);
    return setCounts(std::move(active), std::move(overdue));
}

bool ProjectTaskCounts::isTaskOverdue(const TaskItem &task, Timestamp now) const
{
    // Without a signed-in user no task is overdue. Whole days are compared, so a task due today is
    // not overdue, while one due yesterday at 23:59 is.
    if (!m_environment.currentUserId() || !task.dueDate)
        return false;
    const CalendarContext &calendar = m_environment.calendar;
    return calendar.startOfDay(*task.dueDate) < calendar.startOfDay(now);
}

bool ProjectTaskCounts::countChangedTask(const TaskItem &task)
{
    const QUuid &project = task.projectId;
    // A task counts only when it is open and its project is listed, so `active[project]` below
    // always hits an existing key.
    const bool counts = m_active.contains(project) && task.isOpen();
    const bool overdue = counts && isTaskOverdue(task, m_environment.calendar.now());
    const std::optional<QUuid> previous = m_countedTaskProject.contains(task.id)
        ? std::optional<QUuid>(m_countedTaskProject.value(task.id))
        : std::nullopt;
    const bool wasOverdue = m_countedTaskOverdue.value(task.id, false);
    QHash<QUuid, int> active = m_active;
    QHash<QUuid, int> overdueCounts = m_overdue;

    // Not counted before: it is added only if it counts now. For example, a new open task in A
    // moves active A from 2 to 3.
    if (!previous) {
        if (!counts)
            return false;
        active[project] += 1;
        if (overdue)
            overdueCounts[project] += 1;
        m_countedTaskProject.insert(task.id, project);
        m_countedTaskOverdue.insert(task.id, overdue);
    } else if (counts && *previous != project) {
        decrement(active, *previous);
        active[project] += 1;
        if (wasOverdue)
            decrement(overdueCounts, *previous);
        if (overdue)
            overdueCounts[project] += 1;
        m_countedTaskProject.insert(task.id, project);
        m_countedTaskOverdue.insert(task.id, overdue);
    } else if (counts) {
        if (overdue != wasOverdue) {
            if (overdue)
                overdueCounts[project] += 1;
            else
                decrement(overdueCounts, project);
        }
        m_countedTaskOverdue.insert(task.id, overdue);
    } else {
        decrement(active, *previous);
        if (wasOverdue)
            decrement(overdueCounts, *previous);
        m_countedTaskProject.remove(task.id);
        m_countedTaskOverdue.remove(task.id);
    }
    return setCounts(std::move(active), std::move(overdueCounts));
}

bool ProjectTaskCounts::countRemovedTask(const QUuid &taskId)
{
    auto found = m_countedTaskProject.find(taskId);
    // A task that was never counted changes nothing.
    if (found == m_countedTaskProject.end())
        return false;
    const QUuid previous = *found;
    m_countedTaskProject.erase(found);
    // `take` answers false when the task has no overdue record.
    const bool wasOverdue = m_countedTaskOverdue.take(taskId);
    QHash<QUuid, int> active = m_active;
    QHash<QUuid, int> overdue = m_overdue;
    decrement(active, previous);
    if (wasOverdue)
        decrement(overdue, previous);
    return setCounts(std::move(active), std::move(overdue));
}

bool ProjectTaskCounts::removeProject(const QUuid &projectId)
{
    QHash<QUuid, int> active = m_active;
    QHash<QUuid, int> overdue = m_overdue;
    active.remove(projectId);
    overdue.remove(projectId);
    // The answer depends on the counts alone; pruning the records below does not change it.
    const bool changed = setCounts(std::move(active), std::move(overdue));
    // Records counted under the removed project are dropped. A later change to such a task then
    // finds no record and a project that is not listed, and is ignored.
    for (auto it = m_countedTaskProject.begin(); it != m_countedTaskProject.end();) {
        if (it.value() == projectId) {
            m_countedTaskOverdue.remove(it.key());
            it = m_countedTaskProject.erase(it);
        } else {
            ++it;
        }
    }
    return changed;
}
