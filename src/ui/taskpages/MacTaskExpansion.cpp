/*
 * Tracks at most one expanded task per project, each held in a group object made on first use and
 * parented to this, along with a recency list of expanded rows. Every change goes through
 * setGroupTask, which emits expansionChanged only when a group's task actually changes. retain
 * drops recency rows that are no longer present and collapses their groups when those groups still
 * show them.
 */
#include "ui/taskpages/MacTaskExpansion.h"

#include <QtCore/QHashFunctions>

MacTaskExpansionGroup &MacTaskExpansion::group(const QUuid &projectId)
{
    auto it = m_groups.find(projectId);
    if (it == m_groups.end())
        it = m_groups.insert(projectId, new MacTaskExpansionGroup(this));
    return **it;
}

std::optional<QUuid> MacTaskExpansion::expandedTaskId(const QUuid &projectId) const
{
    const auto it = m_groups.constFind(projectId);
    // A project that was never touched reads as having nothing expanded.
    return it == m_groups.cend() ? std::nullopt : (*it)->taskId();
}

bool MacTaskExpansion::isExpanded(const TaskItem &task) const
{
    return expandedTaskId(task.projectId) == task.id;
}

void MacTaskExpansion::toggle(const TaskItem &task)
{
    const bool wasExpanded = isExpanded(task);
    // The project's recency entry is dropped in both cases and re-added only when expanding, so
    // the list holds at most one entry per project.
    dropRecencyOf(task.projectId);
    if (!wasExpanded)
        m_recency.append({task.projectId, task.id});
    setGroupTask(task.projectId, wasExpanded ? std::nullopt : std::optional<QUuid>(task.id));
}

void MacTaskExpansion::expand(const TaskItem &task)
{
    dropRecencyOf(task.projectId);
    m_recency.append({task.projectId, task.id});
    setGroupTask(task.projectId, task.id);
}

void MacTaskExpansion::collapseAll()
{
    m_recency.clear();
    // Goes through setGroupTask, so only groups that had a task emit.
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        setGroupTask(it.key(), std::nullopt);
}

void MacTaskExpansion::retain(const QSet<Row> &rows)
{
    QList<Row> stale;
    for (const Row &row : std::as_const(m_recency)) {
        if (!rows.contains(row))
            stale.append(row);
    }
    // Stale rows are gathered first and removed afterwards, rather than while iterating over
    // m_recency.
    m_recency.removeIf([&](const Row &row) { return stale.contains(row); });
    for (const Row &row : std::as_const(stale)) {
        // Collapses only when the group still shows that task, so a group that has since moved to
        // another task is left alone.
        if (expandedTaskId(row.projectId) == row.taskId)
            setGroupTask(row.projectId, std::nullopt);
    }
}

void MacTaskExpansion::setGroupTask(const QUuid &projectId, std::optional<QUuid> taskId)
{
    MacTaskExpansionGroup &target = group(projectId);
    // Setting the same task again emits nothing.
    if (target.taskId() == taskId)
        return;
    target.setTaskId(taskId);
    emit expansionChanged(projectId);
}

void MacTaskExpansion::dropRecencyOf(const QUuid &projectId)
{
    m_recency.removeIf([&](const Row &row) { return row.projectId == projectId; });
}

size_t qHash(const MacTaskExpansion::Row &row, size_t seed)
{
    // Hashes both ids, so a Row can serve as a key in the set that retain takes.
    return qHashMulti(seed, row.projectId, row.taskId);
}

#include "moc_MacTaskExpansion.cpp"
