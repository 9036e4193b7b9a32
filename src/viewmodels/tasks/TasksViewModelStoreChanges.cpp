// A store change reaching a task page row by row. Each revision of the store names the tasks it
// changed; without names (a load, a page that missed revisions) the store's lists, which share
// their unchanged parts between versions, tell them without reading the rest. A changed task
// that keeps its place is updated where it stands, and left alone when it is what the page
// already lists (the page's own edits reach it before the store's revision does); any other is
// taken out of the groups and put back where a full rebuild would place it. A single changed
// row reaches the list model as that one row. Whatever cannot be told that way (another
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

void TasksViewModel::applyStoreChange(const MacStoreChange &change)
{
    // Project rows decide the groups: a change of one is told apart by the full comparison.
    if (change.everything || !change.projectIds.isEmpty() || !m_basis) {
        hydrate();
        return;
    }
    // Feeds, pipeline rows and settings: nothing this page lists.
    if (change.taskIds.isEmpty())
        return;
    hydrateFrom(&change.taskIds);
}

std::optional<QSet<QUuid>> TasksViewModel::changedTaskIds(const TaskStoreSnapshot &snapshot, const QUuid &userId,
                                                          const QSet<QUuid> *named) const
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
    if (named) {
        QSet<QUuid> changed = *named;
        changed.unite(m_locallyChangedIds);
        if (changed.size() > rowByRowLimit)
            return std::nullopt;
        return changed;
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

bool TasksViewModel::applyStoreChanges(const TaskStoreSnapshot &snapshot, const QUuid &userId, const QSet<QUuid> *named)
{
    const std::optional<QSet<QUuid>> changed = changedTaskIds(snapshot, userId, named);
    if (!changed)
        return false;
    if (applyInPlace(*changed, userId)) {
        pruneToVisibleTasks();
        setLoadState(LoadState::loaded());
        return true;
    }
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

// The store replaces a row it holds where it stands, so a task the page listed as the store last
// gave it keeps its place among the others: its listed copy takes the new values, or leaves
// when the page no longer shows it. A task that is new to the page, moved to another group,
// changed by the page itself or held twice needs the full placement. This Week orders open
// before completed: always placed.
bool TasksViewModel::applyInPlace(const QSet<QUuid> &changed, const QUuid &userId)
{
    if (m_filter == SmartFilter::thisWeek)
        return false;
    const Timestamp now = m_environment.calendar.now();
    struct Step {
        const TaskItem *row; // null: the task leaves the page
        std::pair<qsizetype, qsizetype> at;
    };
    if (!m_source)
        return false;
    QList<Step> steps;
    // The store's rows by key, read at the same moment as the snapshot and owning their values.
    QList<TaskItem> held;
    held.reserve(changed.size());
    for (const QUuid &id : changed) {
        const QList<TaskItem> copies = m_source->activeTasksWithId(id);
        if (copies.size() > 1)
            return false;
        const TaskItem *row = copies.isEmpty() ? nullptr : &held.emplaceBack(copies.first());
        const bool shown = row && m_visibleProjectIds.contains(row->projectId)
            && (!m_filter || m_filter->matches(*row, userId, now, m_environment.calendar));
        const auto at = findListed(id, shown ? std::optional<QUuid>(row->projectId) : std::nullopt);
        if (!shown) {
            if (at)
                steps.append({nullptr, *at});
            continue;
        }
        // A listed copy the page changed itself may stand elsewhere than the store placed it.
        if (!at || m_locallyChangedIds.contains(id))
            return false;
        if (!(std::as_const(m_groups)[at->first].tasks[at->second] == *row))
            steps.append({row, *at});
    }
    // Later rows first, so the places of the earlier ones still hold while rows leave.
    std::sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.at > b.at; });
    for (const Step &step : std::as_const(steps)) {
        const auto [group, index] = step.at;
        if (step.row) {
            m_groups[group].tasks[index] = *step.row;
            announceListedRow(group, index);
            continue;
        }
        const QUuid id = std::as_const(m_groups)[group].tasks[index].id;
        m_groups[group].tasks.removeAt(index);
        if (m_groups[group].tasks.isEmpty())
            m_groups.removeAt(group);
        if (m_rowsRead)
            m_rows->removeRowOf(id);
    }
    if (!steps.isEmpty())
        emit groupsChanged();
    return true;
}

// Where the page lists the task: in its project's group when the project is known, else in any.
std::optional<std::pair<qsizetype, qsizetype>> TasksViewModel::findListed(const QUuid &taskId,
                                                                          const std::optional<QUuid> &projectId) const
{
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const TasksProjectGroup &group = m_groups[g];
        if (projectId && group.project.id != *projectId)
            continue;
        for (qsizetype i = 0; i < group.tasks.size(); ++i) {
            if (group.tasks[i].id == taskId)
                return std::pair(g, i);
        }
        if (projectId)
            break;
    }
    return std::nullopt;
}

// The listed task's row told its new values; counted from the groups when every task is listed.
void TasksViewModel::announceListedRow(qsizetype group, qsizetype index)
{
    if (!m_rowsRead)
        return;
    const TasksProjectGroup &listed = m_groups[group];
    const TaskItem &task = listed.tasks[index];
    if (!m_filter && m_showAssignedOnly) {
        placeListedRow(task.id);
        return;
    }
    qsizetype row = index;
    for (qsizetype g = 0; g < group; ++g)
        row += m_groups[g].tasks.size();
    m_rows->replaceRow(static_cast<int>(row),
                       {task, listed.project, m_selectedIds.contains(task.id), m_expandedTaskId == task.id});
}
