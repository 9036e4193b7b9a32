/*
 * Signals sign-in changes only when the value differs; signOut just counts requests.
 */
#include "SettingsSessionDouble.h"

void SettingsSessionDouble::setSignedIn(bool signedIn)
{
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    emit isSignedInChanged();
}

void SettingsSessionDouble::signOut()
{
    ++m_signOutRequests;
    emit signOutRequestsChanged();
}
