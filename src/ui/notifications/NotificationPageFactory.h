#pragma once

#include "ui/notifications/MacNotificationsBell.h"
#include "ui/notifications/MacNotificationsPage.h"

#include <QtCore/QUuid>

// Makes what the Notifications page and the bell stand on, each with a notifications model of its
// own for `user`, before the shell's session is added. The application hands its factory to the
// QML engine (QmlEngineServices); a test hands over another. GUI thread.
class NotificationPageFactory {
public:
    virtual ~NotificationPageFactory() = default;

    virtual MacNotificationsPage::Parts notificationsPageParts(const QUuid &user) = 0;
    virtual MacNotificationsBell::Parts notificationsBellParts(const QUuid &user) = 0;
};
