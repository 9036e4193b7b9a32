/*
 * Adapts the store, notification task resolver, directory and day clock to the MacShellWorkspace
 * interface. Each method forwards to one of them with the arguments unchanged. The constructor
 * relays their change signals as the interface's own, so the shell hears store revisions, day
 * rollovers and profile changes without knowing the classes behind them.
 */
#include "app/MacWorkspaceShellBridge.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacNotificationTaskResolver.h"

// The calendar is taken from the system once, here, and calendar() returns that stored value from
// then on.
MacWorkspaceShellBridge::MacWorkspaceShellBridge(MacDataStore &store, MacNotificationTaskResolver &notificationTasks,
                                                 DirectoryStore &directory, MacDayClock &dayClock, QObject *parent)
    : MacShellWorkspace(parent), m_store(store), m_notificationTasks(notificationTasks), m_directory(directory),
      m_dayClock(dayClock), m_calendar(CalendarContext::system())
{
    // These are signal-to-signal connections: the bridge emits its signal each time the source
    // does and keeps no state in between.
    connect(&m_store, &MacDataStore::revisionChanged, this, &MacShellWorkspace::revisionChanged);
    connect(&m_dayClock, &MacDayClock::startOfTodayChanged, this, &MacShellWorkspace::startOfTodayChanged);
    connect(&m_directory, &DirectoryStore::currentUserProfileChanged, this,
            &MacShellWorkspace::currentUserProfileChanged);
}

TaskStoreSnapshot MacWorkspaceShellBridge::snapshotForOwner(const QUuid &userId) const
{
    return m_store.snapshotForOwner(userId);
}

QCoro::Task<> MacWorkspaceShellBridge::refreshWorkspace(QUuid userId, bool force)
{
    return m_store.refreshWorkspace(userId, force);
}

QCoro::Task<MacNotificationTaskResolution>
MacWorkspaceShellBridge::resolveNotificationTask(QUuid taskId, std::optional<QUuid> projectId, QUuid userId)
{
    return m_notificationTasks.resolveNotificationTask(taskId, projectId, userId);
}

std::optional<Profile> MacWorkspaceShellBridge::currentUserProfile() const
{
    return m_directory.currentUserProfile();
}

Timestamp MacWorkspaceShellBridge::now() const
{
    return m_dayClock.now();
}

#include "moc_MacWorkspaceShellBridge.cpp"
