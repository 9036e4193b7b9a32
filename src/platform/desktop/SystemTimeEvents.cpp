/*
 * Reports time-zone file changes and wake from sleep as Qt signals. install sets up a file watcher
 * on the zone file and its folder, plus a PrepareForSleep subscription on the system bus. Both
 * need the event loop to deliver.
 */
#include "platform/desktop/SystemTimeEvents.h"

#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtDBus/QDBusConnection>

namespace zelvor::desktop {

SystemTimeEvents::SystemTimeEvents(QObject *parent) : QObject(parent)
{
}

void SystemTimeEvents::install(const QString &timeZoneFile)
{
    // Only the first install takes effect; later calls, even with another file, are ignored.
    if (m_installed)
        return;
    m_installed = true;
    if (!timeZoneFile.isEmpty()) {
        m_timeZoneFile = timeZoneFile;
        m_timeZoneWatcher = new QFileSystemWatcher(this);
        // The folder too: setting a zone usually replaces the file (a link) rather than writing it.
        m_timeZoneWatcher->addPath(QFileInfo(timeZoneFile).absolutePath());
        // A missing file is not watched yet; its later creation shows up as a folder change, and
        // the handler then adds it.
        if (QFileInfo::exists(timeZoneFile))
            m_timeZoneWatcher->addPath(timeZoneFile);
        connect(m_timeZoneWatcher, &QFileSystemWatcher::fileChanged, this, &SystemTimeEvents::handleTimeZoneFileEvent);
        connect(m_timeZoneWatcher, &QFileSystemWatcher::directoryChanged, this,
                &SystemTimeEvents::handleTimeZoneFileEvent);
    }
    // Without a system bus there are no wake events; the file watching still works.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(handlePrepareForSleep(bool)));
    }
}

void SystemTimeEvents::handlePrepareForSleep(bool goingToSleep)
{
    // PrepareForSleep carries true before sleep and false on resume; only resume is reported.
    if (!goingToSleep)
        emit systemDidWake();
}

void SystemTimeEvents::handleTimeZoneFileEvent()
{
    // A replaced file drops out of the watch; follow the new one.
    if (!m_timeZoneWatcher->files().contains(m_timeZoneFile) && QFileInfo::exists(m_timeZoneFile))
        m_timeZoneWatcher->addPath(m_timeZoneFile);
    emit timeZoneFileChanged();
}

} // namespace zelvor::desktop

#include "moc_SystemTimeEvents.cpp"
