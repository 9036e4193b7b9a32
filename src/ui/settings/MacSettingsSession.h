#pragma once

#include <QtCore/QObject>

// The application's session as the Settings pages meet it: whether somebody is signed in, and
// signing this computer out. A sign-out that fails shows the session's own alert; one that
// succeeds changes the authentication state, which the Settings window follows. GUI thread.
class MacSettingsSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MacSettingsSession() override;

    virtual bool isSignedIn() const = 0;
    virtual void signOut() = 0;

signals:
    void isSignedInChanged();
};
