/*
 * Helpers over a page's project groups, each of which finds a group by project id and either
 * answers a question or builds new groups. Only remove edits the groups in place. The edits
 * rebuild just the group they touch and copy the rest from the input.
 */
#include "viewmodels/tasks/TasksGroupEdits.h"

#include <algorithm>
#include <utility>

bool TasksGroupEdits::lists(const QList<TasksProjectGroup> &groups, const TaskItem &task)
{
    // Only the first group with the task's project id is searched; the answer never comes from a
    // later group.
    for (const TasksProjectGroup &group : groups) {
        if (group.project.id == task.projectId)
            return std::any_of(group.tasks.cbegin(), group.tasks.cend(),
                               [&task](const TaskItem &candidate) { return candidate.id == task.id; });
    }
    return false;
}

std::optional<QList<TasksProjectGroup>> TasksGroupEdits::replacing(const QList<TasksProjectGroup> &groups,
                                                                   const TaskItem &task, const TasksPageFilter &order)
{
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups[g].project.id != task.projectId)
            continue;
        // The first group with the project id decides: when it does not hold the task, the answer
        // is none without looking further.
        QList<TaskItem> tasks = groups[g].tasks;
        for (TaskItem &listed : tasks) {
            if (listed.id == task.id) {
                listed = task;
                QList<TasksProjectGroup> replaced = groups;
                // Ordering again after the swap lets a task whose state changed move; on This Week
                // a task just completed drops behind the open ones.
                replaced[g].tasks = order.ordered(std::move(tasks));
                return replaced;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool TasksGroupEdits::remove(QList<TasksProjectGroup> &groups, const QSet<QUuid> &taskIds)
{
    bool removed = false;
    // Walking backwards lets removeAt(g) drop an emptied group without skipping the group that
    // follows it.
    for (qsizetype g = groups.size() - 1; g >= 0; --g) {
        // std::as_const reads without detaching, so a group holding none of the ids keeps sharing
        // its list; only groups that hold one are written through groups[g].
        const QList<TaskItem> &tasks = std::as_const(groups)[g].tasks;
        const bool holds = std::any_of(tasks.cbegin(), tasks.cend(),
                                       [&taskIds](const TaskItem &task) { return taskIds.contains(task.id); });
        if (!holds)
            continue;
        removed = true;
        groups[g].tasks.removeIf([&taskIds](const TaskItem &task) { return taskIds.contains(task.id); });
        if (groups[g].tasks.isEmpty())
            groups.removeAt(g);
    }
    return removed;
}

std::optional<QList<TasksProjectGroup>> TasksGroupEdits::withCopy(const QList<TasksProjectGroup> &groups,
                                                                  const Project &project, const QUuid &originalId,
                                                                  const TaskItem &copy)
{
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups[g].project.id != project.id)
            continue;
        QList<TaskItem> tasks;
        qsizetype insertAt = -1;
        for (const TaskItem &listed : groups[g].tasks) {
            // A row that already has the copy's id is left out, so placing the same copy twice
            // still leaves a single row.
            if (listed.id == copy.id)
                continue;
            tasks.append(listed);
            // insertAt is the position right after the original in the rebuilt list: rows A, B
            // (original), C give insertAt 2, so the copy lands between B and C. With no original
            // it stays -1 and the copy goes at the end.
            if (listed.id == originalId)
                insertAt = tasks.size();
        }
        tasks.insert(insertAt < 0 ? tasks.size() : insertAt, copy);
        QList<TasksProjectGroup> placed = groups;
        // The group also takes the values of the project passed in, not those it held.
        placed[g] = {project, std::move(tasks)};
        return placed;
    }
    return std::nullopt;
}

QSet<QUuid> TasksGroupEdits::shownIds(const QList<TasksProjectGroup> &groups, const TasksPageRows::Listing &listing)
{
    QSet<QUuid> shown;
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks) {
            if (listing.lists(task))
                shown.insert(task.id);
        }
    }
    return shown;
}

QList<Project> TasksGroupEdits::projectsHolding(const QList<TasksProjectGroup> &groups, const QList<TaskItem> &tasks)
{
    // The result follows the groups' order, not the tasks'; a task's project that has no group is
    // left out.
    QSet<QUuid> projectIds;
    for (const TaskItem &task : tasks)
        projectIds.insert(task.projectId);
    QList<Project> projects;
    for (const TasksProjectGroup &group : groups) {
        if (projectIds.contains(group.project.id))
            projects.append(group.project);
    }
    return projects;
}
