/*
 * Builds a task page's parts for a user and an optional smart filter, with a model over the store
 * and the shared page services.
 */
#include "app/AppTaskPageFactory.h"

#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

MacTasksPage::Parts AppTaskPageFactory::tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter)
{
    MacTasksPage::Parts parts;
    parts.userId = user;
    parts.filter = std::move(filter);
    // The model reads parts.filter, which already holds the moved filter. The parameter filter
    // itself is a moved-from optional at this point.
    parts.model =
        TaskViewModelFactories::makeTasksViewModel(m_services.store, parts.filter, user, m_services.environment);
    parts.store = &m_services.store;
    parts.directory = &m_services.directory;
    parts.pipelineRanks = &m_services.pipelineRanks;
    parts.moveWriter = &m_services.moveWriter;
    parts.activityLog = &m_services.activityLog;
    parts.memory = &m_services.memory;
    parts.dayClock = &m_services.dayClock;
    return parts;
}
