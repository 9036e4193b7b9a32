// A store change reaching a task page row by row. The store's lists share their unchanged parts
// between versions, so the rows a change touched are found without reading the rest; each is
// taken out of the groups and put back where a full rebuild would place it, and a single
// changed row reaches the list model as that one row. Whatever cannot be told that way (another
// account, new projects, a new day for a date filter, many rows) rebuilds the page.

#include "viewmodels/tasks/TasksViewModel.h"

#include <algorithm>
#include <utility>

namespace {

void removeFromGroups(QList<TasksProjectGroup> &groups, const QSet<QUuid> &taskIds)
{
    for (qsizetype g = groups.size() - 1; g >= 0; --g) {
        const QList<TaskItem> &tasks = std::as_const(groups)[g].tasks;
        const bool holds = std::any_of(tasks.cbegin(), tasks.cend(),
                                       [&taskIds](const TaskItem &task) { return taskIds.contains(task.id); });
        if (!holds)
            continue;
        groups[g].tasks.removeIf([&taskIds](const TaskItem &task) { return taskIds.contains(task.id); });
        if (groups[g].tasks.isEmpty())
            groups.removeAt(g);
    }
}

bool sameProjects(const QList<Project> &a, const QList<Project> &b)
{
    return a.constData() == b.constData() || a == b;
}

} // namespace

void TasksViewModel::rememberBasis(const TaskStoreSnapshot &snapshot, const QUuid &userId)
{
    const Timestamp now = m_environment.calendar.now();
    TaskGroupingBasis basis;
    basis.activeTasks = snapshot.activeTasks;
    if (m_filter == SmartFilter::thisWeek)
        basis.completedTasks = snapshot.recentlyCompletedTasks;
    basis.projects = snapshot.projects;
    basis.orgName = snapshot.orgName;
    basis.userId = userId;
    basis.filterDay = m_environment.calendar.day(now);
    basis.filterZone = m_environment.calendar.timeZone().id();
    m_basis = std::move(basis);
    m_locallyChangedIds.clear();
}

std::optional<QSet<QUuid>> TasksViewModel::changedTaskIds(const TaskStoreSnapshot &snapshot, const QUuid &userId) const
{
    if (!m_basis || m_basis->userId != userId || m_basis->orgName != snapshot.orgName
        || !sameProjects(m_basis->projects, snapshot.projects))
        return std::nullopt;
    // Stale's cut-off moves with the clock, so any task may have crossed it since.
    if (m_filter == SmartFilter::stale)
        return std::nullopt;
    if (m_filter == SmartFilter::overdue || m_filter == SmartFilter::thisWeek) {
        const Timestamp now = m_environment.calendar.now();
        if (m_environment.calendar.day(now) != m_basis->filterDay
            || m_environment.calendar.timeZone().id() != m_basis->filterZone)
            return std::nullopt;
    }
    // Rows in the store's changed chunks are compared; a few chunks' worth at most.
    constexpr qsizetype comparedRows = 512;
    std::optional<QSet<QUuid>> changed = snapshot.activeTasks.changedKeysSince(m_basis->activeTasks, comparedRows);
    if (!changed)
        return std::nullopt;
    if (m_filter == SmartFilter::thisWeek) {
        if (!m_basis->completedTasks || !snapshot.recentlyCompletedTasks)
            return std::nullopt;
        const std::optional<QSet<QUuid>> completed =
            snapshot.recentlyCompletedTasks->changedKeysSince(*m_basis->completedTasks, comparedRows);
        if (!completed)
            return std::nullopt;
        changed->unite(*completed);
    }
    changed->unite(m_locallyChangedIds);
    if (changed->size() > rowByRowLimit)
        return std::nullopt;
    return changed;
}

bool TasksViewModel::applyStoreChanges(const TaskStoreSnapshot &snapshot, const QUuid &userId)
{
    const std::optional<QSet<QUuid>> changed = changedTaskIds(snapshot, userId);
    if (!changed)
        return false;
    const bool thisWeek = m_filter == SmartFilter::thisWeek;
    const Timestamp now = m_environment.calendar.now();
    QList<TasksProjectGroup> groups = m_groups;
    // Out first, so the rows that stay keep their order; then each changed task back in.
    removeFromGroups(groups, *changed);
    for (const QUuid &id : *changed) {
        const TaskItem *row = nullptr;
        int copies = 0;
        const auto take = [&](const TaskItem &task) {
            row = &task;
            ++copies;
        };
        snapshot.activeTasks.forEachWithKey(id, take);
        if (thisWeek)
            snapshot.recentlyCompletedTasks->forEachWithKey(id, take);
        // A task held twice is listed twice by a rebuild; leave that case to it.
        if (copies > 1)
            return false;
        if (!row || !m_visibleProjectIds.contains(row->projectId))
            continue;
        if (m_filter && !m_filter->matches(*row, userId, now, m_environment.calendar))
            continue;
        insertInGroups(groups, *row, snapshot);
    }

    m_groups = std::move(groups);
    if (changed->size() == 1)
        placeListedRow(*changed->cbegin());
    else if (!changed->isEmpty())
        publishRows();
    if (!changed->isEmpty())
        emit groupsChanged();
    pruneToVisibleTasks();
    setLoadState(LoadState::loaded());
    return true;
}

// Where a rebuild puts the task: its project's group (made when the project had none listed),
// at the task's place in the store's list (This Week: the open tasks first, then the
// recently completed ones, each in list order).
void TasksViewModel::insertInGroups(QList<TasksProjectGroup> &groups, const TaskItem &task,
                                    const TaskStoreSnapshot &snapshot) const
{
    const bool thisWeek = m_filter == SmartFilter::thisWeek;
    const qsizetype activeCount = snapshot.activeTasks.size();
    const auto placeOf = [&](const TaskItem &listed) {
        qsizetype index = snapshot.activeTasks.indexOfKey(listed.id);
        if (index < 0 && thisWeek)
            index = activeCount + snapshot.recentlyCompletedTasks->indexOfKey(listed.id);
        return std::pair<bool, qsizetype>(thisWeek && !listed.isOpen(), index);
    };
    const int rank = m_groupOrder.value(task.projectId);
    qsizetype g = 0;
    while (g < groups.size() && m_groupOrder.value(groups[g].project.id) < rank)
        ++g;
    if (g == groups.size() || groups[g].project.id != task.projectId) {
        const auto project = std::find_if(snapshot.projects.cbegin(), snapshot.projects.cend(),
                                          [&task](const Project &p) { return p.id == task.projectId; });
        if (project == snapshot.projects.cend())
            return;
        groups.insert(g, {*project, {}});
    }
    QList<TaskItem> &tasks = groups[g].tasks;
    const auto place = placeOf(task);
    const auto at =
        std::lower_bound(tasks.cbegin(), tasks.cend(), place,
                         [&](const TaskItem &listed, const auto &wanted) { return placeOf(listed) < wanted; });
    tasks.insert(at - tasks.cbegin(), task);
}

// The one changed task brought to its row: moved, inserted, changed or removed by id.
void TasksViewModel::placeListedRow(const QUuid &taskId)
{
    if (!m_rowsRead)
        return;
    int row = 0;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (!isListed(task))
                continue;
            if (task.id == taskId) {
                m_rows->placeRow(row,
                                 {task, group.project, m_selectedIds.contains(task.id), m_expandedTaskId == task.id});
                return;
            }
            ++row;
        }
    }
    m_rows->removeRowOf(taskId);
}
