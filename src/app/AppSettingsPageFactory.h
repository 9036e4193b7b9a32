#pragma once

#include "ui/settings/MacSettingsPageFactory.h"

#include <functional>

// The Settings window's pages over the application's backend client, directory, workspace store,
// activity log, signed-in user and realtime authorisation.
class AppSettingsPageFactory final : public MacSettingsPageFactory {
public:
    explicit AppSettingsPageFactory(std::function<MacSettingsEnvironment()> environment)
        : m_environment(std::move(environment))
    {
    }

    MacSettingsEnvironment settingsEnvironment() override { return m_environment(); }

private:
    std::function<MacSettingsEnvironment()> m_environment;
};
