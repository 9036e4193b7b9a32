/*
 * Turns a page's project groups into its list model's rows: all at once through publish, or one
 * task at a time through place, announce and remove. It also maps a row back to a group and a
 * place in it. Nothing reaches the model until markRead has run. A row's index counts only the
 * listed tasks, in group order; with assigned-only off every grouped task is listed, so the index
 * is the task's place in the flattened groups.
 */
#include "viewmodels/tasks/TasksPageRows.h"

bool TasksPageRows::Listing::lists(const TaskItem &task) const
{
    if (!assignedOnly)
        return true;
    // With assigned-only on and no user, nothing is listed; a task without assignee ids counts as
    // assigned to nobody.
    return userId && task.assigneeIds.value_or(QList<QUuid>()).contains(*userId);
}

TaskListRow TasksPageRows::Listing::rowOf(const TaskItem &task, const Project &project) const
{
    return {task, TaskListRowProject::of(project), selectedIds.contains(task.id), expandedTaskId == task.id};
}

void TasksPageRows::markRead(const QList<TasksProjectGroup> &groups, const Listing &listing)
{
    if (m_read)
        return;
    // Set before publishing, since publish does nothing while the rows are unread.
    m_read = true;
    publish(groups, listing);
}

void TasksPageRows::publish(const QList<TasksProjectGroup> &groups, const Listing &listing)
{
    if (!m_read)
        return;
    // Capacity is reserved for every grouped task; with assigned-only on, fewer rows may be
    // appended.
    qsizetype count = 0;
    for (const TasksProjectGroup &group : groups)
        count += group.tasks.size();
    QList<TaskListRow> rows;
    rows.reserve(count);
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks) {
            if (listing.lists(task))
                rows.append(listing.rowOf(task, group.project));
        }
    }
    m_model->setRows(std::move(rows));
}

void TasksPageRows::place(const QList<TasksProjectGroup> &groups, const Listing &listing, const QUuid &taskId)
{
    if (!m_read)
        return;
    int row = 0;
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks) {
            // Hidden tasks are skipped without counting, so row is the task's index among the
            // listed rows.
            if (!listing.lists(task))
                continue;
            if (task.id == taskId) {
                m_model->placeRow(row, listing.rowOf(task, group.project));
                return;
            }
            ++row;
        }
    }
    // The task is no longer listed, so any row it had is removed.
    m_model->removeRowOf(taskId);
}

// Counted from the groups when every task is listed; else looked up as a placement.
void TasksPageRows::announce(const QList<TasksProjectGroup> &groups, const Listing &listing, qsizetype group,
                             qsizetype index)
{
    if (!m_read)
        return;
    const TasksProjectGroup &listed = groups[group];
    const TaskItem &task = listed.tasks[index];
    if (listing.assignedOnly) {
        place(groups, listing, task.id);
        return;
    }
    // Example: groups of sizes 3 and 4, with group 1 and index 2, give row 5.
    qsizetype row = index;
    for (qsizetype g = 0; g < group; ++g)
        row += groups[g].tasks.size();
    m_model->replaceRow(static_cast<int>(row), listing.rowOf(task, listed.project));
}

void TasksPageRows::remove(const QUuid &taskId)
{
    if (m_read)
        m_model->removeRowOf(taskId);
}

// The row index is a lookup by id, so finding a task costs the same on a page of any size; the
// groups are walked only to turn the row into a group and a place in it.
std::optional<std::pair<qsizetype, qsizetype>>
TasksPageRows::placeInGroups(const QList<TasksProjectGroup> &groups, const Listing &listing, const QUuid &taskId) const
{
    if (!m_read || listing.assignedOnly)
        return std::nullopt;
    qsizetype index = m_model->rowOf(taskId);
    // A negative index means the model holds no row for the task.
    if (index < 0)
        return std::nullopt;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QList<TaskItem> &tasks = groups[g].tasks;
        // Example: group sizes 3 and 4 with row 5 give group 1, place 2; a different id at that
        // place gives none.
        if (index < tasks.size())
            return tasks[index].id == taskId ? std::optional(std::pair(g, index)) : std::nullopt;
        index -= tasks.size();
    }
    return std::nullopt;
}
