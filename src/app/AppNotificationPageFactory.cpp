/*
 * Builds the parts for the Notifications page and for the bell. Each call asks the notifications
 * factory for its own model over the same store and environment.
 */
#include "app/AppNotificationPageFactory.h"

#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/notifications/NotificationsViewModelFactory.h"

MacNotificationsPage::Parts AppNotificationPageFactory::notificationsPageParts(const QUuid &user)
{
    MacNotificationsPage::Parts parts;
    parts.userId = user;
    parts.model = NotificationsViewModelFactory::make(m_store, user, m_environment);
    parts.store = &m_store;
    return parts;
}

MacNotificationsBell::Parts AppNotificationPageFactory::notificationsBellParts(const QUuid &user)
{
    // The bell's parts carry no user id, only its model and the store.
    MacNotificationsBell::Parts parts;
    parts.model = NotificationsViewModelFactory::make(m_store, user, m_environment);
    parts.store = &m_store;
    return parts;
}
