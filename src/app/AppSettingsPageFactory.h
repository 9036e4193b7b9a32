#pragma once

#include "ui/settings/MacSettingsPageFactory.h"
#include "ui/settings/MacSettingsSession.h"

#include <QtCore/QPointer>

#include <functional>

// The Settings window's pages over the application's backend client, directory, workspace store,
// activity log, signed-in user and realtime authorisation, and the application's session once it
// exists (it is made after the services).
class AppSettingsPageFactory final : public MacSettingsPageFactory {
public:
    explicit AppSettingsPageFactory(std::function<MacSettingsEnvironment()> environment)
        : m_environment(std::move(environment))
    {
    }

    MacSettingsEnvironment settingsEnvironment() override
    {
        MacSettingsEnvironment environment = m_environment();
        environment.session = m_session;
        return environment;
    }

    void attachSession(MacSettingsSession *session) { m_session = session; }

private:
    std::function<MacSettingsEnvironment()> m_environment;
    QPointer<MacSettingsSession> m_session;
};
