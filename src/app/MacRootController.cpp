#include "app/MacRootController.h"

#include "app/MacSession.h"
#include "app/MacSessionAuth.h"
#include "app/MacWorkspaceLifecycle.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/UuidText.h"
#include "ui/scroll/MacScrollMemory.h"

MacRootController::MacRootController(MacSession &session, MacSessionAuth &auth, MacWorkspaceLifecycle &workspace,
                                     MacScrollMemory &scrollMemory, QObject *parent)
    : QObject(parent), m_session(session), m_auth(auth), m_workspace(workspace), m_scrollMemory(scrollMemory),
      m_state(auth.state())
{
    connect(&m_auth, &MacSessionAuth::stateChanged, this, &MacRootController::follow);
    // The controller is made once per process, after the launch hydrated the store, and the stored
    // session may have resolved meanwhile: the state it first sees is the launch's change from
    // unknown. Signed out, that is a sign-out like any other, so the last user's workspace leaves
    // memory and disk; signed in, the shell's work starts.
    if (m_state.kind() == AuthState::Kind::signedOut)
        tearDownSignedOutWorkspace();
    else if (const std::optional<QUuid> userId = m_state.userId())
        m_workspace.startWorkspace(*userId);
}

QString MacRootController::shellUserId() const
{
    const std::optional<QUuid> userId = m_state.userId();
    return userId ? UuidText::upper(*userId) : QString();
}

void MacRootController::follow()
{
    const AuthState state = m_auth.state();
    if (state == m_state)
        return;
    const std::optional<QUuid> previousUser = m_state.userId();
    m_state = state;
    emit stateChanged();
    if (state.kind() == AuthState::Kind::signedOut) {
        tearDownSignedOutWorkspace();
        return;
    }
    // The shell, given a new user, starts realtime and the first load for them.
    if (const std::optional<QUuid> userId = state.userId(); userId && userId != previousUser)
        m_workspace.startWorkspace(*userId);
}

void MacRootController::tearDownSignedOutWorkspace()
{
    m_workspace.resetDirectory();
    m_workspace.resetStoreForSignOut();
    m_scrollMemory.clear();
    m_workspace.stopWorkspaceRealtime();
    m_workspace.stopActivityRealtime();
}

void MacRootController::contentAppeared(std::function<void()> open)
{
    m_session.installOpenMainWindow(std::move(open));
}

void MacRootController::windowBecameActive()
{
    const std::optional<QUuid> userId = m_auth.currentUserId();
    if (!userId)
        return;
    m_workspace.resumeWorkspaceRealtime(*userId);
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_workspace.refreshWorkspace(*userId, true)));
}

#include "moc_MacRootController.cpp"
