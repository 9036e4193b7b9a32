#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TasksProjectGroup.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

// How a task page divides its tasks into sections: the team projects it shows, and the tasks of
// each under them.
class TasksProjectGrouping {
public:
    // The unarchived team projects, the viewer's organisation (or none) first, then by name,
    // case-insensitively in the user's locale.
    static QList<Project> shownProjects(const QList<Project> &projects,
                                        const std::optional<QString> &viewerOrganization);
    // The tasks that `accepts` keeps, under their projects in the order of `projects`, each in the
    // order given; a project without tasks has no section, a task of another project none either.
    static QList<TasksProjectGroup> group(const QList<Project> &projects, const QList<TaskItem> &tasks,
                                          const std::function<bool(const TaskItem &)> &accepts);

    // Lookups in a page's groups.
    static int taskCount(const QList<TasksProjectGroup> &groups);
    static std::optional<TaskItem> taskWithId(const QList<TasksProjectGroup> &groups, const QUuid &id);
    // The grouped tasks with these ids, in the groups' order.
    static QList<TaskItem> tasksWithIds(const QList<TasksProjectGroup> &groups, const QSet<QUuid> &ids);
    static std::optional<Project> projectWithId(const QList<TasksProjectGroup> &groups, const QUuid &projectId);
    // Each grouped task's project, by task id.
    static QHash<QUuid, Project> projectsByTask(const QList<TasksProjectGroup> &groups);
};
