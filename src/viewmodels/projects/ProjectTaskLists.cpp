/*
 * Holds a project page's open and completed task lists and rebuilds their rows from them. `read`
 * loads both lists from a store snapshot and remembers the store's completed list as the basis.
 * `completedChangedSince` compares against that basis, and `applyNamed` updates only the named
 * tasks, placing one row or republishing all. The edit helpers (`replace`, `removeIds`,
 * `insertAfter`) change the lists outside the store and republish the rows.
 */
#include "viewmodels/projects/ProjectTaskLists.h"

#include "viewmodels/projects/ProjectTaskRevision.h"

ProjectTaskLists::ProjectTaskLists(TaskListRowModel &activeRows, TaskListRowModel &completedRows,
                                   const Project &project, const QSet<QUuid> &picked)
    : m_activeRows(activeRows), m_completedRows(completedRows), m_project(project), m_picked(picked)
{
}

void ProjectTaskLists::setActive(QList<TaskItem> tasks)
{
    m_active = std::move(tasks);
    // Publishing rebuilds the rows of both lists, not only the one set.
    publish();
}

void ProjectTaskLists::setCompleted(QList<TaskItem> tasks)
{
    m_completed = std::move(tasks);
    publish();
}

TaskListRow ProjectTaskLists::rowOf(const TaskItem &task) const
{
    // Whether the task is picked is read from the page's set at this moment.
    return {task, TaskListRowProject::of(m_project), m_picked.contains(task.id), false};
}

void ProjectTaskLists::publish()
{
    const auto rowsOf = [this](const QList<TaskItem> &tasks) {
        QList<TaskListRow> rows;
        rows.reserve(tasks.size());
        for (const TaskItem &task : tasks)
            rows.append(rowOf(task));
        return rows;
    };
    m_activeRows.setRows(rowsOf(m_active));
    m_completedRows.setRows(rowsOf(m_completed));
}

ProjectTaskLists::Set ProjectTaskLists::read(const TaskStoreSnapshot &snapshot, bool republish)
{
    Set set;
    const QUuid &projectId = m_project.id;
    QList<TaskItem> active = ProjectTaskRevision::activeOf(snapshot, projectId);
    // `active` is compared with the shown list before it replaces it, so an unchanged list
    // publishes nothing unless `republish` asks for it.
    if (republish || active != m_active) {
        setActive(std::move(active));
        set.active = true;
    }
    const auto held = snapshot.completedTasksByProject.constFind(projectId);
    // With no completed list in the store the basis is cleared. `completedChangedSince` then
    // answers an empty set until the list appears.
    if (held == snapshot.completedTasksByProject.cend()) {
        m_completedBasis.reset();
        return set;
    }
    m_completedBasis = *held;
    // Only reached when the store holds the project's completed list, which was checked above.
    QList<TaskItem> completed = *ProjectTaskRevision::completedOf(snapshot, projectId);
    if (republish || completed != m_completed) {
        setCompleted(std::move(completed));
        set.completed = true;
    }
    return set;
}

std::optional<QSet<QUuid>> ProjectTaskLists::completedChangedSince(const TaskStoreSnapshot &snapshot) const
{
    const auto held = snapshot.completedTasksByProject.constFind(m_project.id);
    const bool holds = held != snapshot.completedTasksByProject.cend();
    // For example, a basis held while the store's list is gone, or the reverse, gives none.
    if (holds != m_completedBasis.has_value())
        return std::nullopt;
    if (!holds)
        return QSet<QUuid>();
    // At most 512 rows are compared against the basis.
    constexpr qsizetype comparedRows = 512;
    return held->changedKeysSince(*m_completedBasis, comparedRows);
}

std::optional<QSet<QUuid>> ProjectTaskLists::applyNamed(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds)
{
    // The lists change in place: copying them would cost what the whole project costs.
    ProjectTaskRevision::Lists lists{std::move(m_active), std::move(m_completed)};
    // The moved-from members are cleared to a known empty state. Both are refilled from `lists`
    // whether or not the update succeeded.
    m_active.clear();
    m_completed.clear();
    const std::optional<QSet<QUuid>> changed = ProjectTaskRevision::applyNamed(lists, snapshot, m_project.id, taskIds);
    m_active = std::move(lists.active);
    m_completed = std::move(lists.completed);
    // Without an answer the rows are left as they are.
    if (!changed)
        return std::nullopt;
    // The basis moves on only when the store holds the project's completed list.
    if (const auto held = snapshot.completedTasksByProject.constFind(m_project.id);
        held != snapshot.completedTasksByProject.cend())
        m_completedBasis = *held;
    // One changed task places its rows only; several republish every row; none touches no row.
    if (changed->size() == 1)
        placeRowsOf(*changed->cbegin());
    else if (!changed->isEmpty())
        publish();
    return changed;
}

void ProjectTaskLists::placeRowsOf(const QUuid &taskId)
{
    // The row goes where the first task with that id sits in each list. A list without it loses
    // the row, so a task moving from open to completed leaves one list and lands in the other.
    const auto place = [this, &taskId](const QList<TaskItem> &tasks, TaskListRowModel &rows) {
        for (int i = 0; i < tasks.size(); ++i) {
            if (tasks[i].id == taskId) {
                rows.placeRow(i, rowOf(tasks[i]));
                return;
            }
        }
        rows.removeRowOf(taskId);
    };
    place(m_active, m_activeRows);
    place(m_completed, m_completedRows);
}

ProjectTaskLists::Set ProjectTaskLists::replace(const TaskItem &task)
{
    // Only the first entry with the task's id is replaced.
    const auto replaceFirst = [&task](QList<TaskItem> &tasks) {
        for (TaskItem &listed : tasks) {
            if (listed.id == task.id) {
                listed = task;
                return true;
            }
        }
        return false;
    };
    Set set;
    // Copies are edited, so a list without the task stays as it is and is not republished.
    QList<TaskItem> active = m_active;
    if (replaceFirst(active)) {
        setActive(std::move(active));
        set.active = true;
    }
    QList<TaskItem> completed = m_completed;
    if (replaceFirst(completed)) {
        setCompleted(std::move(completed));
        set.completed = true;
    }
    return set;
}

void ProjectTaskLists::removeIds(const QSet<QUuid> &ids)
{
    const auto named = [&ids](const TaskItem &task) { return ids.contains(task.id); };
    m_active.removeIf(named);
    m_completed.removeIf(named);
    // Rows are republished even when no id was listed.
    publish();
}

void ProjectTaskLists::insertAfter(const TaskItem &copy, const QUuid &afterId)
{
    QList<TaskItem> active = m_active;
    // A listed copy is taken out first so the task appears once. The position is found after that
    // removal, so it matches the list being inserted into.
    active.removeIf([&copy](const TaskItem &listed) { return listed.id == copy.id; });
    qsizetype insertAt = active.size();
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (active[i].id == afterId) {
            insertAt = i + 1;
            break;
        }
    }
    active.insert(insertAt, copy);
    setActive(std::move(active));
}

std::optional<TaskItem> ProjectTaskLists::find(const QUuid &taskId) const
{
    // Open tasks are searched before completed ones.
    for (const QList<TaskItem> *list : {&m_active, &m_completed}) {
        for (const TaskItem &task : *list) {
            if (task.id == taskId)
                return task;
        }
    }
    return std::nullopt;
}

QSet<QUuid> ProjectTaskLists::ids() const
{
    QSet<QUuid> listed;
    for (const QList<TaskItem> *list : {&m_active, &m_completed}) {
        for (const TaskItem &task : *list)
            listed.insert(task.id);
    }
    return listed;
}

QList<TaskItem> ProjectTaskLists::among(const QSet<QUuid> &picked) const
{
    QList<TaskItem> found;
    // An empty pick answers at once without walking the lists.
    if (picked.isEmpty())
        return found;
    for (const QList<TaskItem> *list : {&m_active, &m_completed}) {
        for (const TaskItem &task : *list) {
            if (picked.contains(task.id))
                found.append(task);
        }
    }
    return found;
}
