#include "TasksPageFixtureFactory.h"

#include "viewmodels/tasks/TasksViewModel.h"

TasksPageFixtureFactory::TasksPageFixtureFactory(int taskCount, int projectCount)
{
    setWorkspace(taskCount, projectCount);
}

void TasksPageFixtureFactory::setWorkspace(int taskCount, int projectCount)
{
    // Made before any page opens, as a real page finds its workspace already loaded.
    m_workspace = TasksPageFixture::workspace(taskCount, projectCount);
}

MacTasksPage::Parts TasksPageFixtureFactory::tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter)
{
    MacTasksPage::Parts parts;
    parts.userId = user;
    parts.filter = std::move(filter);
    parts.model = m_fixture.makeModel(parts.filter, m_workspace.projects, m_workspace.tasks);
    return parts;
}
