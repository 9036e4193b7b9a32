/*
 * Backs the menu commands. Most act only while the session is signed in, and then forward to it.
 * The surface list is rebuilt whenever check-ins or the smart-filter visibility change. The update
 * check and the web application open go through optional collaborators.
 */
#include "app/MacCommands.h"

#include "app/MacAppUpdateChecker.h"
#include "app/MacSession.h"

MacCommands::MacCommands(MacSession &session, MacAppUpdateChecker *updates, QUrl webApplication, UrlOpener openUrl,
                         QObject *parent)
    : QObject(parent), m_session(session), m_updates(updates), m_webApplication(std::move(webApplication)),
      m_openUrl(std::move(openUrl))
{
    // Relays sign-in changes, so enabled states bound to signedInCommandsEnabled refresh.
    connect(&m_session, &MacSession::isSignedInChanged, this, &MacCommands::signedInCommandsEnabledChanged);
    connect(&m_session, &MacSession::checkInsEnabledChanged, this, &MacCommands::updateSurfaces);
    connect(&m_session, &MacSession::smartFilterVisibilityChanged, this, &MacCommands::updateSurfaces);
    // Filled once here, since the signals above fire only on later changes.
    updateSurfaces();
}

bool MacCommands::signedInCommandsEnabled() const
{
    return m_session.isSignedIn();
}

void MacCommands::updateSurfaces()
{
    m_surfaceCommands.setSurfaces(
        MacSurface::visibleSurfaces(m_session.checkInsEnabled(), m_session.smartFilterVisibility()));
}

void MacCommands::checkForUpdates()
{
    // The checker may be null; then the command does nothing.
    if (m_updates)
        m_updates->checkForUpdates();
}

void MacCommands::newTask()
{
    // Checked here as well as through the enabled state, so a call while signed out does nothing.
    if (signedInCommandsEnabled())
        m_session.requestQuickAdd();
}

void MacCommands::newProject()
{
    if (signedInCommandsEnabled())
        m_session.requestNewProject();
}

void MacCommands::searchTasks()
{
    if (signedInCommandsEnabled())
        m_session.toggleSearch();
}

void MacCommands::showSurface(const QString &surfaceId)
{
    if (signedInCommandsEnabled())
        m_session.requestSurface(surfaceId);
}

void MacCommands::refresh()
{
    if (signedInCommandsEnabled())
        m_session.requestRefresh();
}

void MacCommands::openWebApplication()
{
    // Only a web address is handed to the desktop.
    const QString scheme = m_webApplication.scheme();
    // A file, custom-scheme or empty address opens nothing, and neither does a missing opener.
    if ((scheme == u"https" || scheme == u"http") && m_openUrl)
        m_openUrl(m_webApplication);
}

void MacCommands::signOut()
{
    if (signedInCommandsEnabled())
        m_session.signOut();
}

#include "moc_MacCommands.cpp"
