#pragma once

#include "services/tasks/CommentRepository.h"
#include "services/tasks/TrackerStepRepository.h"
#include "services/workspace/ProjectRepository.h"

// The repositories of a project page's hub and members over one backend client. The page's
// operations hold it while they await, so a write in flight outlives the page that started it.
class ProjectHubServices {
public:
    explicit ProjectHubServices(zelvor::backend::BackendClient &client)
        : projects(client), steps(client), comments(client)
    {
    }

    ProjectRepository projects;
    TrackerStepRepository steps;
    CommentRepository comments;
};
