#pragma once

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QList>

#include <optional>

// What the pipeline rank store asks of the people directory: the signed-in user's profile and
// the people whose pipelines that user may fill for a project.
class PipelineDirectory {
public:
    virtual ~PipelineDirectory() = default;

    virtual std::optional<Profile> currentUserProfile() const = 0;
    virtual QList<Profile> pipelineTargets(const Project &project) const = 0;
};
