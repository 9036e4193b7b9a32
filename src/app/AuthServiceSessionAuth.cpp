/*
 * Forwards each MacSessionAuth call to the wrapped authentication service and relays its
 * stateChanged signal as this object's own.
 */
#include "app/AuthServiceSessionAuth.h"

#include "services/session/AuthService.h"

AuthServiceSessionAuth::AuthServiceSessionAuth(AuthService &auth, QObject *parent)
    : MacSessionAuth(parent), m_auth(auth)
{
    // Connected once here; state() reads the service directly, so this adapter keeps no copy of
    // the state.
    connect(&m_auth, &AuthService::stateChanged, this, &MacSessionAuth::stateChanged);
}

AuthState AuthServiceSessionAuth::state() const
{
    return m_auth.state();
}

QCoro::Task<> AuthServiceSessionAuth::signOut()
{
    return m_auth.signOut();
}

std::optional<QString> AuthServiceSessionAuth::signOutErrorMessage() const
{
    return m_auth.signOutErrorMessage();
}

void AuthServiceSessionAuth::clearSignOutErrorMessage()
{
    m_auth.clearSignOutErrorMessage();
}

#include "moc_AuthServiceSessionAuth.cpp"
