#pragma once

#include "services/tasks/TaskRepository.h"
#include "services/workspace/ActivityLogService.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "services/workspace/SidebarSectionRepository.h"

// The repositories of the sidebar's project list over one backend client. The list's operations
// hold it while they await, so a write in flight outlives the list that started it.
class ProjectsServices {
public:
    explicit ProjectsServices(zelvor::backend::BackendClient &client)
        : projects(client), sections(client), profiles(client), tasks(client), activityLog(client)
    {
    }

    ProjectRepository projects;
    SidebarSectionRepository sections;
    ProfileRepository profiles;
    TaskRepository tasks;
    ActivityLogService activityLog;
};
