/*
 * Hands the Settings pages the shared MacSession's sign-in state and sign-out, relaying its
 * isSignedInChanged signal as the settings interface's own.
 */
#include "app/MacSessionSettingsBridge.h"

#include "app/MacSession.h"

MacSessionSettingsBridge::MacSessionSettingsBridge(MacSession &session, QObject *parent)
    : MacSettingsSession(parent), m_session(session)
{
    connect(&m_session, &MacSession::isSignedInChanged, this, &MacSettingsSession::isSignedInChanged);
}

bool MacSessionSettingsBridge::isSignedIn() const
{
    return m_session.isSignedIn();
}

void MacSessionSettingsBridge::signOut()
{
    m_session.signOut();
}

#include "moc_MacSessionSettingsBridge.cpp"
