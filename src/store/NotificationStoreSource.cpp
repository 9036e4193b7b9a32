/*
 * Hands a notification list to the store under the owner it was made for; does nothing once the
 * store is gone.
 */
#include "store/NotificationStoreSource.h"

#include "store/MacDataStore.h"

NotificationStoreSource::NotificationStoreSource(MacDataStore &store, const QUuid &owner)
    : m_store(&store), m_owner(owner)
{
}

void NotificationStoreSource::apply(const QList<AppNotification> &notifications) const
{
    if (m_store)
        m_store->applyNotifications(notifications, m_owner);
}
