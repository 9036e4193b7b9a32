#pragma once

#include "services/directory/DirectoryStore.h"
#include "services/tasks/PipelineDirectory.h"

// The pipeline rank store's view of the people directory: the signed-in profile and the people
// whose pipelines that user may fill for a project, read from the directory at each call.
class DirectoryPipelineDirectory final : public PipelineDirectory {
public:
    explicit DirectoryPipelineDirectory(DirectoryStore &directory) : m_directory(directory) { }

    std::optional<Profile> currentUserProfile() const override { return m_directory.currentUserProfile(); }
    QList<Profile> pipelineTargets(const Project &project) const override
    {
        return m_directory.pipelineTargets(project);
    }

private:
    DirectoryStore &m_directory;
};
