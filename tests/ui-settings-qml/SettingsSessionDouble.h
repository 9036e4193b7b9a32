#pragma once

#include "ui/settings/MacSettingsSession.h"

#include <QtCore/QObject>

// The application's session as the Settings pages meet it, in a test: signed in until a test says
// otherwise, and counting the sign-outs it is asked for instead of signing the fixture out.
class SettingsSessionDouble final : public MacSettingsSession {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ isSignedIn WRITE setSignedIn NOTIFY isSignedInChanged)
    Q_PROPERTY(int signOutRequests READ signOutRequests NOTIFY signOutRequestsChanged)

public:
    using MacSettingsSession::MacSettingsSession;

    bool isSignedIn() const override { return m_signedIn; }
    void setSignedIn(bool signedIn);
    void signOut() override;
    int signOutRequests() const { return m_signOutRequests; }

signals:
    void signOutRequestsChanged();

private:
    bool m_signedIn = true;
    int m_signOutRequests = 0;
};
