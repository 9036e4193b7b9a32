#pragma once

#include "services/directory/MacTeamAdminService.h"
#include "services/directory/TeamExternalAPIService.h"
#include "services/directory/TeamRoleAPIService.h"
#include "services/workspace/ProfileRepository.h"

// The Team tab's services over one backend client. Its actions hold them while they await, so a
// request in flight outlives the model that started it.
class MacTeamSettingsServices {
public:
    explicit MacTeamSettingsServices(zelvor::backend::BackendClient &client)
        : profiles(client), externalAPI(client), roleAPI(client), admin(client)
    {
    }

    ProfileRepository profiles;
    TeamExternalAPIService externalAPI;
    TeamRoleAPIService roleAPI;
    MacTeamAdminService admin;
};
