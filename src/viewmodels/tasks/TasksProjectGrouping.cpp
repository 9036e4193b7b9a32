/*
 * Picks and orders the projects a task page shows, and sorts tasks into one group per project; the
 * remaining functions are lookups that scan the groups in order. shownProjects decides the section
 * order. group keeps that order for its sections and keeps each project's tasks in input order. It
 * builds them in two passes, so each project's list is allocated once.
 */
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include "services/domain/MembershipRules.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

QList<Project> TasksProjectGrouping::shownProjects(const QList<Project> &projects,
                                                   const std::optional<QString> &viewerOrganization)
{
    QList<Project> shown;
    for (const Project &project : projects) {
        // A project with no archived flag counts as unarchived.
        if (!project.isArchived.value_or(false) && isTeamProject(project))
            shown.append(project);
    }
    QCollator collator;
    // A default QCollator follows the default locale.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto isOwn = [&viewerOrganization](const Project &project) {
        const QString organization = project.organizationName.value_or(QString());
        // Only reached when viewerOrganization is set; a project with no organisation, or an empty
        // one, counts as the viewer's own.
        return organization.isEmpty() || organization == *viewerOrganization;
    };
    // Stable, so projects whose names compare equal under the collator keep their input order.
    std::stable_sort(shown.begin(), shown.end(), [&](const Project &a, const Project &b) {
        if (viewerOrganization) {
            const bool ownA = isOwn(a);
            const bool ownB = isOwn(b);
            // Own projects sort first: with viewer organisation X, a project of organisation Y
            // named A comes after one of X named B.
            if (ownA != ownB)
                return ownA;
        }
        return collator.compare(a.name, b.name) < 0;
    });
    return shown;
}

QList<TasksProjectGroup> TasksProjectGrouping::group(const QList<Project> &projects, const QList<TaskItem> &tasks,
                                                     const std::function<bool(const TaskItem &)> &accepts)
{
    QSet<QUuid> projectIds;
    for (const Project &project : projects)
        projectIds.insert(project.id);
    // Each project's list is sized before it is filled: growing it copies every task again.
    QList<const TaskItem *> listed;
    // Pointers into tasks, which stays alive for the whole call.
    listed.reserve(tasks.size());
    QHash<QUuid, qsizetype> countByProject;
    countByProject.reserve(projects.size());
    for (const TaskItem &task : tasks) {
        // Tasks of projects outside the list are dropped before accepts is asked.
        if (!projectIds.contains(task.projectId) || !accepts(task))
            continue;
        listed.append(&task);
        ++countByProject[task.projectId];
    }
    QHash<QUuid, QList<TaskItem>> byProject;
    byProject.reserve(countByProject.size());
    // Only projects that kept at least one task get an entry, so an empty project gets no group.
    for (auto count = countByProject.cbegin(); count != countByProject.cend(); ++count)
        byProject[count.key()].reserve(count.value());
    for (const TaskItem *task : std::as_const(listed))
        byProject[task->projectId].append(*task);
    QList<TasksProjectGroup> groups;
    // Groups follow the order of projects, not the hash's order.
    for (const Project &project : projects) {
        auto found = byProject.find(project.id);
        if (found != byProject.end())
            groups.append({project, std::move(*found)});
    }
    return groups;
}

int TasksProjectGrouping::taskCount(const QList<TasksProjectGroup> &groups)
{
    int count = 0;
    for (const TasksProjectGroup &group : groups)
        count += static_cast<int>(group.tasks.size());
    return count;
}

std::optional<TaskItem> TasksProjectGrouping::taskWithId(const QList<TasksProjectGroup> &groups, const QUuid &id)
{
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks) {
            if (task.id == id)
                return task;
        }
    }
    return std::nullopt;
}

QList<TaskItem> TasksProjectGrouping::tasksWithIds(const QList<TasksProjectGroup> &groups, const QSet<QUuid> &ids)
{
    QList<TaskItem> found;
    // With no ids, returns at once without walking the groups.
    if (ids.isEmpty())
        return found;
    for (const TasksProjectGroup &group : groups) {
        for (const TaskItem &task : group.tasks) {
            if (ids.contains(task.id))
                found.append(task);
        }
    }
    return found;
}

std::optional<Project> TasksProjectGrouping::projectWithId(const QList<TasksProjectGroup> &groups,
                                                           const QUuid &projectId)
{
    for (const TasksProjectGroup &group : groups) {
        if (group.project.id == projectId)
            return group.project;
    }
    return std::nullopt;
}

QHash<QUuid, Project> TasksProjectGrouping::projectsByTask(const QList<TasksProjectGroup> &groups)
{
    QHash<QUuid, Project> projectByTaskId;
    for (const TasksProjectGroup &group : groups) {
        // A task id held in two groups maps to the later group's project, since insert replaces
        // the earlier value.
        for (const TaskItem &task : group.tasks)
            projectByTaskId.insert(task.id, group.project);
    }
    return projectByTaskId;
}
