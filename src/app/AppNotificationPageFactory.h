#pragma once

#include "ui/notifications/NotificationPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;

// The application's Notifications page and bell: each with its own notifications model over the
// workspace store, with the task page environment.
class AppNotificationPageFactory final : public NotificationPageFactory {
public:
    AppNotificationPageFactory(MacDataStore &store, TaskPageEnvironment environment)
        : m_store(store), m_environment(std::move(environment))
    {
    }

    MacNotificationsPage::Parts notificationsPageParts(const QUuid &user) override;
    MacNotificationsBell::Parts notificationsBellParts(const QUuid &user) override;

private:
    MacDataStore &m_store;
    TaskPageEnvironment m_environment;
};
