#pragma once

#include "services-directory/ScratchOrganization.h"

#include "platform/backend/BackendClient.h"
#include "services/directory/DirectoryStore.h"
#include "services/workspace/ActivityLogService.h"
#include "store/MacDataStore.h"
#include "ui/settings/MacSettingsEnvironment.h"

#include <memory>
#include <optional>

// One person of a scratch organisation signed in, with what the settings models read and write
// through. `webApp` points the web application's calls elsewhere (a scripted server).
class SettingsPerson {
public:
    SettingsPerson(const ScratchOrganization &organization, const LocalBackend::User &user, const QString &webApp = {});

    MacSettingsEnvironment environment();

    QUuid id;
    std::optional<QUuid> signedIn;
    quint64 epoch = 0;
    std::unique_ptr<zelvor::backend::BackendClient> client;
    std::unique_ptr<DirectoryStore> directory;
    std::unique_ptr<ActivityLogService> activityLog;
    std::unique_ptr<MacDataStore> store;
};
