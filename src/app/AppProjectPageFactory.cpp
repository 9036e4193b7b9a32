/*
 * Builds a project page's parts, but only for a project that the requesting user owns.
 */
#include "app/AppProjectPageFactory.h"

#include "store/MacDataStore.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

std::optional<MacProjectView::Parts> AppProjectPageFactory::projectPageParts(const QUuid &user, const QUuid &projectId)
{
    // Scans the user's owned projects and uses the first whose id matches. An unknown id, or a
    // project owned by someone else, falls through to nullopt.
    for (const Project &project : m_services.store.projectsForOwner(user)) {
        if (project.id != projectId)
            continue;
        MacProjectView::Parts parts;
        parts.userId = user;
        parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(m_services.store, project, user,
                                                                            m_services.environment);
        parts.store = &m_services.store;
        parts.directory = &m_services.directory;
        parts.projectMemory = &m_services.projectMemory;
        parts.taskMemory = &m_services.taskMemory;
        parts.pipelineRanks = &m_services.pipelineRanks;
        parts.moveWriter = &m_services.moveWriter;
        parts.activityLog = &m_services.activityLog;
        // Both of these are copied as raw pointers and may be null, because the Services struct
        // defaults them to nullptr.
        parts.dayClock = m_services.dayClock;
        parts.notificationTasks = m_services.notificationTasks;
        return parts;
    }
    return std::nullopt;
}
