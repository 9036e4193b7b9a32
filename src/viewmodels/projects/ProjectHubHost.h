#pragma once

#include "models/Project.h"

#include <exception>

// The project page as its hub and member editors see it: the project as the page shows it now
// (each queued write is built from it when its turn comes), the one step that shows the row the
// backend returned, and where a failed write is reported.
class ProjectHubHost {
public:
    virtual ~ProjectHubHost() = default;

    virtual const Project &project() const = 0;
    virtual void setProject(Project project) = 0;
    // A cancellation is dropped; any other failure becomes the page's error state.
    virtual void reportFailure(const std::exception_ptr &error) = 0;
};
