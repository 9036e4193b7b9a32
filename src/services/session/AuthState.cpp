/*
 * Builds the published states. Only signed-in fills the id and email, so any two signed-out states
 * compare equal.
 */
#include "services/session/AuthState.h"

AuthState AuthState::signedIn(const QUuid &userId, std::optional<QString> email)
{
    AuthState state;
    state.m_kind = Kind::signedIn;
    state.m_userId = userId;
    state.m_email = std::move(email);
    return state;
}

AuthState AuthState::signedOut()
{
    AuthState state;
    state.m_kind = Kind::signedOut;
    return state;
}

std::optional<QUuid> AuthState::userId() const
{
    // Unknown and signed-out both answer none.
    if (m_kind != Kind::signedIn)
        return std::nullopt;
    return m_userId;
}
