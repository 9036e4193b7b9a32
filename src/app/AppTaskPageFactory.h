#pragma once

#include "ui/taskpages/TaskPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacDayClock;
class MacTaskMoveWriter;
class MacTaskPagePresentationMemory;
class PipelineRankStore;

// The application's task pages: over its workspace store, directory, pipeline ranks, move and
// activity writers, presentation memory and day clock, with its task page environment.
class AppTaskPageFactory final : public TaskPageFactory {
public:
    struct Services {
        MacDataStore &store;
        DirectoryStore &directory;
        PipelineRankStore &pipelineRanks;
        MacTaskMoveWriter &moveWriter;
        ActivityLogWriter &activityLog;
        MacTaskPagePresentationMemory &memory;
        MacDayClock &dayClock;
        TaskPageEnvironment environment;
    };

    explicit AppTaskPageFactory(Services services) : m_services(std::move(services)) { }

    MacTasksPage::Parts tasksPageParts(const QUuid &user, std::optional<SmartFilter> filter) override;

private:
    Services m_services;
};
