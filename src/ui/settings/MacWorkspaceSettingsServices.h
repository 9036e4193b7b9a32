#pragma once

#include "services/directory/MacTeamAdminService.h"
#include "services/workspace/OrganizationRepository.h"
#include "services/workspace/OrganizationSettingsAPIService.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectRepository.h"

// The Workspace tab's services over one backend client. Its actions hold them while they await,
// so a request in flight outlives the model that started it.
class MacWorkspaceSettingsServices {
public:
    explicit MacWorkspaceSettingsServices(zelvor::backend::BackendClient &client)
        : projects(client), orgSettings(client), admin(client), organizations(client), profiles(client)
    {
    }

    ProjectRepository projects;
    OrganizationSettingsAPIService orgSettings;
    MacTeamAdminService admin;
    OrganizationRepository organizations;
    ProfileRepository profiles;
};
