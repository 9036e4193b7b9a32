#pragma once

#include "platform/desktop/RemoteNotificationRegistrar.h"

namespace zelvor::settings {
class UserDefaults;
}

namespace zelvor::desktop {

// The Linux stand-in for remote push registration: this installation's device token is 32
// random bytes made on the first registration and kept in the user defaults, so the token is
// stable across runs and sign-ins. Registering hands it back from the event loop.
class InstallationTokenRegistrar final : public RemoteNotificationRegistrar {
    Q_OBJECT
public:
    static constexpr auto tokenKey = "push.installation-token.v1";
    static constexpr int tokenBytes = 32;

    explicit InstallationTokenRegistrar(settings::UserDefaults &defaults, QObject *parent = nullptr);

    void registerForRemoteNotifications() override;
    void unregisterForRemoteNotifications() override;
    bool isRegistered() const override { return m_registered; }

    // The installation's token, made and stored when there is none (or the stored one is damaged).
    QByteArray installationToken();

private:
    settings::UserDefaults &m_defaults;
    bool m_registered = false;
    quint64 m_generation = 0;
};

} // namespace zelvor::desktop
