#pragma once

#include "ui/settings/MacSettingsSession.h"

class MacSession;

// The application's session as the Settings pages meet it.
class MacSessionSettingsBridge final : public MacSettingsSession {
    Q_OBJECT
public:
    explicit MacSessionSettingsBridge(MacSession &session, QObject *parent = nullptr);

    bool isSignedIn() const override;
    void signOut() override;

private:
    MacSession &m_session;
};
