#pragma once

#include "ui/pipeline/PipelinePageFactory.h"
#include "viewmodels/pipeline/TeamPipelineServices.h"

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacTaskMoveWriter;
class MacTaskPagePresentationMemory;

// The application's Team Pipeline page: over its workspace store, directory, presentation memory
// and the task pages' move and activity writers, with the board's services.
class AppPipelinePageFactory final : public PipelinePageFactory {
public:
    struct Services {
        MacDataStore &store;
        DirectoryStore &directory;
        MacTaskPagePresentationMemory &memory;
        MacTaskMoveWriter &moveWriter;
        ActivityLogWriter &activityLog;
        TeamPipelineServices board;
    };

    explicit AppPipelinePageFactory(Services services) : m_services(std::move(services)) { }

    MacPipelineView::Parts pipelinePageParts(const QUuid &user) override;

private:
    Services m_services;
};
