#pragma once

#include "services/session/AuthState.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class MacScrollMemory;
class MacSession;
class MacSessionAuth;
class MacWorkspaceLifecycle;

// What the main window shows for the authentication state, and the work the state's changes
// start: the launch view while the state is unknown, the sign-in sheet (which cannot be
// dismissed) while signed out, the shell for the signed-in user; the teardown when the state
// becomes signed out; realtime resume and a forced refresh when the window becomes active.
class MacRootController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsLaunchView READ showsLaunchView NOTIFY stateChanged)
    Q_PROPERTY(bool presentsSignIn READ presentsSignIn NOTIFY stateChanged)
    Q_PROPERTY(QString shellUserId READ shellUserId NOTIFY stateChanged)

public:
    MacRootController(MacSession &session, MacSessionAuth &auth, MacWorkspaceLifecycle &workspace,
                      MacScrollMemory &scrollMemory, QObject *parent = nullptr);

    bool showsLaunchView() const { return m_state.kind() == AuthState::Kind::unknown; }
    bool presentsSignIn() const { return m_state.kind() == AuthState::Kind::signedOut; }
    QString shellUserId() const;

    // The window's content appeared; `open` reopens the main window.
    void contentAppeared(std::function<void()> open);
    // The window became active.
    Q_INVOKABLE void windowBecameActive();

signals:
    void stateChanged();

private:
    void follow();
    void tearDownSignedOutWorkspace();

    MacSession &m_session;
    MacSessionAuth &m_auth;
    MacWorkspaceLifecycle &m_workspace;
    MacScrollMemory &m_scrollMemory;
    AuthState m_state;
};
