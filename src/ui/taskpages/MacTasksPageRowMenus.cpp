/*
 * Builds a task row's context menu from the page's model and the workspace's services, and carries
 * out the menu choices that write through those services. menuFor gathers the row's project, its
 * pipeline targets, the assignable people split by organisation, and the move destinations. Any
 * service pointer may be null, and a missing one only removes what it supplies. The pipeline entry
 * is launched in the background and reports through guarded pointers, so it can finish after the
 * page's toast or the store is gone.
 */
#include "ui/taskpages/MacTasksPageRowMenus.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacTasksPageWrites.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>

#include <algorithm>

MacTasksPageRowMenus::MacTasksPageRowMenus(QUuid userId, Services services) : m_userId(userId), m_services(services)
{
}

MacTaskContextMenu MacTasksPageRowMenus::menuFor(const Row &row, const TasksViewModel &model) const
{
    const QList<TasksProjectGroup> &groups = model.groups();
    // Looks the row's project up among the model's groups by id; a task whose project has no group
    // gets no project, so its menu offers no pipeline entries.
    const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                    [&](const TasksProjectGroup &g) { return g.project.id == row.task.projectId; });
    const std::optional<Project> project = group == groups.cend() ? std::nullopt : std::optional(group->project);
    // Menus built from the page's model always allow assignment, offering the model's choices for
    // this task.
    return menuFor(row, project, model.assigneeChoices(row.task), true);
}

MacTaskContextMenu MacTasksPageRowMenus::menuFor(const Row &row, const std::optional<Project> &project,
                                                 const QList<Profile> &assignable, bool allowsAssignment) const
{
    const TaskItem &task = row.task;
    MacTaskContextMenu menu;
    menu.targets = row.targets;
    menu.allowsAssignment = allowsAssignment;
    menu.isExpanded = row.isExpanded;
    // Adds one entry per pipeline target. Each entry records whether the task was in that person's
    // pipeline when the menu was built, and that flag decides whether running it adds or removes.
    for (const Profile &person : pipelineTargetsOf(task, project)) {
        const bool inPipeline = isInPipelineOf(task, person);
        menu.pipelineActions.append(
            {MacTaskPageActions::pipelineActionLabel(person, inPipeline, m_userId), person, inPipeline});
    }
    // The roster is split using both the user's and the project's organisation; without a project,
    // only the user's is passed.
    menu.roster = splitPeopleByOrganization(assignable, ownOrganizationName(),
                                            project ? project->organizationName : std::nullopt);
    menu.currentOrganizationName = ownOrganizationName();
    // Without a store the menu lists no projects to move to.
    if (m_services.store)
        menu.moveDestinations =
            MacTaskPageActions::taskMoveDestinations(m_services.store->projectsForOwner(m_userId), task);
    menu.projectPickerSections = row.sidebarSections;
    return menu;
}

QList<Profile> MacTasksPageRowMenus::pipelineTargetsOf(const TaskItem &task,
                                                       const std::optional<Project> &project) const
{
    if (!m_services.directory || !project)
        return {};
    return MacTaskPageActions::pipelineActionTargets(task, m_services.directory->pipelineTargets(*project));
}

bool MacTasksPageRowMenus::isInPipelineOf(const TaskItem &task, const Profile &person) const
{
    if (!m_services.store)
        return false;
    // Scans every rank the signed-in user owns for one pairing this task with this person.
    const QList<TaskPipelineRank> ranks = m_services.store->ranksForOwner(m_userId).toList();
    return std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
        return rank.taskId == task.id && rank.userId == person.id;
    });
}

void MacTasksPageRowMenus::runPipelineEntry(const TaskItem &task, const MacTaskPipelineAction &action,
                                            MacTasksPageToast *toast)
{
    if (!m_services.pipelineRanks)
        return;
    // The toast and store are held as QPointers and the user id by value, because the callbacks
    // may run after this call returns, when either object may have been destroyed.
    QPointer<MacTasksPageToast> shown(toast);
    QPointer<MacDataStore> store(m_services.store);
    const QUuid owner = m_userId;
    MacTasksPageWrites::launch(MacTaskPageActions::runPipelineAction(
        task, action.person, action.isInPipeline,
        [shown](const QString &text) {
            // Every message from the action is shown as an error, and it is dropped once the toast
            // is gone.
            if (shown)
                shown->show(text, true);
        },
        *m_services.pipelineRanks,
        [store, owner](const QList<TaskPipelineRank> &next) {
            // The new ranks reach the store only while it still exists.
            if (store)
                store->syncRanks(next, owner);
        }));
}

std::optional<QString> MacTasksPageRowMenus::ownOrganizationName() const
{
    if (m_services.directory && m_services.directory->currentUserProfile())
        return m_services.directory->currentUserProfile()->organizationName;
    return std::nullopt;
}

void MacTasksPageRowMenus::moveTask(const TaskItem &task, const Project &destination, MacTasksPageToast *toast)
{
    // Passes the user id, move writer, activity log and store, any of which may be null, with the
    // toast for the outcome.
    MacTaskMenuWrites::moveTask(task, destination,
                                {m_userId, m_services.moveWriter, m_services.activityLog, m_services.store}, toast);
}
