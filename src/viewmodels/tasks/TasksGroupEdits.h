#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TasksPageFilter.h"
#include "viewmodels/tasks/TasksPageRows.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// A task page's own edits of its groups, each from the groups as they stand to the groups as they
// become: a task that takes new values, tasks that leave, a copy placed after its original.
// Groups that an edit leaves untouched keep sharing their lists.
class TasksGroupEdits {
public:
    // Whether the page lists the task under its project.
    static bool lists(const QList<TasksProjectGroup> &groups, const TaskItem &task);
    // The groups with the listed task's new values, its project's tasks put in the page's order;
    // none when the page does not list it under its project.
    static std::optional<QList<TasksProjectGroup>> replacing(const QList<TasksProjectGroup> &groups,
                                                             const TaskItem &task, const TasksPageFilter &order);
    // Takes the tasks out, and a group left empty with them; answers whether any was listed.
    static bool remove(QList<TasksProjectGroup> &groups, const QSet<QUuid> &taskIds);
    // The groups with `copy` right after the task `originalId` in `project`'s group (at its end
    // when the original is not listed); none when the page has no group for the project.
    static std::optional<QList<TasksProjectGroup>> withCopy(const QList<TasksProjectGroup> &groups,
                                                            const Project &project, const QUuid &originalId,
                                                            const TaskItem &copy);
    // The ids of the grouped tasks that the listing shows.
    static QSet<QUuid> shownIds(const QList<TasksProjectGroup> &groups, const TasksPageRows::Listing &listing);
    // The projects of the groups that hold any of the tasks, in the groups' order.
    static QList<Project> projectsHolding(const QList<TasksProjectGroup> &groups, const QList<TaskItem> &tasks);
};
