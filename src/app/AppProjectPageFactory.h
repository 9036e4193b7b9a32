#pragma once

#include "ui/projectpage/ProjectPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacDayClock;
class MacNotificationTaskResolver;
class MacProjectPresentationMemory;
class MacTaskMoveWriter;
class MacTaskPagePresentationMemory;
class PipelineRankStore;

// The application's project pages: over its workspace store, directory and the pages' memories,
// with its task page environment and the services the rows' task menus write with.
class AppProjectPageFactory final : public ProjectPageFactory {
public:
    struct Services {
        MacDataStore &store;
        DirectoryStore &directory;
        MacProjectPresentationMemory &projectMemory;
        MacTaskPagePresentationMemory &taskMemory;
        TaskPageEnvironment environment;
        PipelineRankStore &pipelineRanks;
        MacTaskMoveWriter &moveWriter;
        ActivityLogWriter &activityLog;
        // The pages' present, and the day whose turn reddens the milestones' overdue dates.
        MacDayClock *dayClock = nullptr;
        MacNotificationTaskResolver *notificationTasks = nullptr;
    };

    explicit AppProjectPageFactory(Services services) : m_services(std::move(services)) { }

    std::optional<MacProjectView::Parts> projectPageParts(const QUuid &user, const QUuid &projectId) override;

private:
    Services m_services;
};
