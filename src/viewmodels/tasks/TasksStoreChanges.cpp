// A store change reaching a task page row by row. Each revision of the store names the tasks it
// changed; without names (a load, a page that missed revisions) the store's lists, which share
// their unchanged parts between versions, tell them without reading the rest. A changed task
// that keeps its place is updated where it stands, and left alone when it is what the page
// already lists (the page's own edits reach it before the store's revision does); any other is
// taken out of the groups and put back where a full rebuild would place it. A single changed
// row reaches the list model as that one row. Whatever cannot be told that way (another
// account, new projects, a new day for a date filter, many rows) rebuilds the page.

#include "viewmodels/tasks/TasksStoreChanges.h"

#include "viewmodels/tasks/TasksGroupEdits.h"

#include <algorithm>
#include <utility>

namespace {

bool sameProjects(const QList<Project> &a, const QList<Project> &b)
{
    return a.constData() == b.constData() || a == b;
}

// Where the page lists the task: in its project's group when the project is known, else in any.
std::optional<std::pair<qsizetype, qsizetype>> findListed(const QList<TasksProjectGroup> &groups, const QUuid &taskId,
                                                          const std::optional<QUuid> &projectId)
{
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const TasksProjectGroup &group = groups[g];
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

} // namespace

TasksStoreChanges::TasksStoreChanges(std::optional<SmartFilter> filter, CalendarContext calendar)
    : m_filter(filter), m_calendar(std::move(calendar))
{
}

void TasksStoreChanges::setShownProjects(const QList<Project> &projects)
{
    m_visibleProjectIds.clear();
    m_groupOrder.clear();
    for (const Project &project : projects) {
        m_visibleProjectIds.insert(project.id);
        m_groupOrder.insert(project.id, static_cast<int>(m_groupOrder.size()));
    }
}

void TasksStoreChanges::remember(const TaskStoreSnapshot &snapshot, const QUuid &userId)
{
    const Timestamp now = m_calendar.now();
    TaskGroupingBasis basis;
    basis.activeTasks = snapshot.activeTasks;
    if (m_filter == SmartFilter::thisWeek)
        basis.completedTasks = snapshot.recentlyCompletedTasks;
    basis.projects = snapshot.projects;
    basis.orgName = snapshot.orgName;
    basis.userId = userId;
    basis.filterDay = m_calendar.day(now);
    basis.filterZone = m_calendar.timeZone().id();
    m_basis = std::move(basis);
    m_locallyChangedIds.clear();
}

bool TasksStoreChanges::shows(const TaskItem &task, const QUuid &userId, Timestamp now) const
{
    return m_visibleProjectIds.contains(task.projectId)
        && (!m_filter || m_filter->matches(task, userId, now, m_calendar));
}

std::optional<QSet<QUuid>> TasksStoreChanges::changedTaskIds(const TaskStoreSnapshot &snapshot, const QUuid &userId,
                                                             const QSet<QUuid> *named) const
{
    if (!m_basis || m_basis->userId != userId || m_basis->orgName != snapshot.orgName
        || !sameProjects(m_basis->projects, snapshot.projects))
        return std::nullopt;
    // Stale's cut-off moves with the clock, so any task may have crossed it since.
    if (m_filter == SmartFilter::stale)
        return std::nullopt;
    if (m_filter == SmartFilter::overdue || m_filter == SmartFilter::thisWeek) {
        const Timestamp now = m_calendar.now();
        if (m_calendar.day(now) != m_basis->filterDay || m_calendar.timeZone().id() != m_basis->filterZone)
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

TasksStoreChanges::Outcome TasksStoreChanges::apply(QList<TasksProjectGroup> &groups, TasksPageRows &rows,
                                                    const TasksPageRows::Listing &listing,
                                                    const TaskStoreSource &source, const TaskStoreSnapshot &snapshot,
                                                    const QUuid &userId, const QSet<QUuid> *named)
{
    const std::optional<QSet<QUuid>> changed = changedTaskIds(snapshot, userId, named);
    if (!changed)
        return Outcome::rebuild;
    if (const std::optional<bool> inPlace = applyInPlace(groups, rows, listing, source, *changed, userId))
        return *inPlace ? Outcome::changed : Outcome::unchanged;

    const bool thisWeek = m_filter == SmartFilter::thisWeek;
    const Timestamp now = m_calendar.now();
    QList<TasksProjectGroup> placed = groups;
    // Out first, so the rows that stay keep their order; then each changed task back in.
    TasksGroupEdits::remove(placed, *changed);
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
            return Outcome::rebuild;
        if (row && shows(*row, userId, now))
            insertInGroups(placed, *row, snapshot);
    }

    groups = std::move(placed);
    if (changed->size() == 1)
        rows.place(groups, listing, *changed->cbegin());
    else if (!changed->isEmpty())
        rows.publish(groups, listing);
    return changed->isEmpty() ? Outcome::unchanged : Outcome::changed;
}

// Where a rebuild puts the task: its project's group (made when the project had none listed),
// at the task's place in the store's list (This Week: the open tasks first, then the
// recently completed ones, each in list order).
void TasksStoreChanges::insertInGroups(QList<TasksProjectGroup> &groups, const TaskItem &task,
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

// The store replaces a row it holds where it stands, so a task the page listed as the store last
// gave it keeps its place among the others: its listed copy takes the new values, or leaves
// when the page no longer shows it. A task that is new to the page, moved to another group,
// changed by the page itself or held twice needs the full placement. This Week orders open
// before completed: always placed.
std::optional<bool> TasksStoreChanges::applyInPlace(QList<TasksProjectGroup> &groups, TasksPageRows &rows,
                                                    const TasksPageRows::Listing &listing,
                                                    const TaskStoreSource &source, const QSet<QUuid> &changed,
                                                    const QUuid &userId) const
{
    if (m_filter == SmartFilter::thisWeek)
        return std::nullopt;
    const Timestamp now = m_calendar.now();
    struct Step {
        const TaskItem *row; // null: the task leaves the page
        std::pair<qsizetype, qsizetype> at;
    };
    QList<Step> steps;
    // The store's rows by key, read at the same moment as the snapshot and owning their values.
    QList<TaskItem> held;
    held.reserve(changed.size());
    for (const QUuid &id : changed) {
        const QList<TaskItem> copies = source.activeTasksWithId(id);
        if (copies.size() > 1)
            return std::nullopt;
        const TaskItem *row = copies.isEmpty() ? nullptr : &held.emplaceBack(copies.first());
        const bool shown = row && shows(*row, userId, now);
        const std::optional<QUuid> projectId = shown ? std::optional(row->projectId) : std::nullopt;
        auto at = rows.placeInGroups(groups, listing, id);
        if (!at)
            at = findListed(groups, id, projectId);
        else if (projectId && std::as_const(groups)[at->first].project.id != *projectId)
            at.reset(); // moved to another project: placed in full below
        if (!shown) {
            if (at)
                steps.append({nullptr, *at});
            continue;
        }
        // A listed copy the page changed itself may stand elsewhere than the store placed it.
        if (!at || m_locallyChangedIds.contains(id))
            return std::nullopt;
        if (!(std::as_const(groups)[at->first].tasks[at->second] == *row))
            steps.append({row, *at});
    }
    // Later rows first, so the places of the earlier ones still hold while rows leave.
    std::sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.at > b.at; });
    for (const Step &step : std::as_const(steps)) {
        const auto [group, index] = step.at;
        if (step.row) {
            groups[group].tasks[index] = *step.row;
            rows.announce(groups, listing, group, index);
            continue;
        }
        const QUuid id = std::as_const(groups)[group].tasks[index].id;
        groups[group].tasks.removeAt(index);
        if (groups[group].tasks.isEmpty())
            groups.removeAt(group);
        rows.remove(id);
    }
    return !steps.isEmpty();
}
