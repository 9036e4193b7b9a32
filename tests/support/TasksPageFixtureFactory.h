#pragma once

#include "TasksPageFixture.h"
#include "ui/taskpages/TaskPageFactory.h"

// Task pages over made-up rows for benchmarks and view tests, handed to a QML engine in place of
// the application's factory (QmlEngineServices): each page lists the workspace given last and
// has no store, directory, pipeline ranks, writers or memory, so it keeps nothing and loads
// nothing; a write its model tries fails without leaving the process. Outlives the pages it
// makes. GUI thread.
class TasksPageFixtureFactory final : public TaskPageFactory {
public:
    TasksPageFixtureFactory(int taskCount, int projectCount);

    // The rows of the pages made from now on: `taskCount` open tasks over `projectCount` projects.
    void setWorkspace(int taskCount, int projectCount);
    const TasksPageFixture &fixture() const { return m_fixture; }

    MacTasksPage::Parts tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter) override;

private:
    TasksPageFixture m_fixture;
    TasksPageFixture::Workspace m_workspace;
};
