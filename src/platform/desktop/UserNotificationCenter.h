#pragma once

#include "platform/desktop/NotificationAuthorizationStatus.h"
#include "platform/desktop/NotificationContent.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QVariantMap>

namespace zelvor::desktop {

// The desktop's notification center: whether notifications may be shown, showing them, and the
// clicks on them. GUI thread.
class UserNotificationCenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<NotificationAuthorizationStatus> authorizationStatus() = 0;
    // Asks for permission; true when granted. Throws std::runtime_error when the request fails.
    virtual QCoro::Task<bool> requestAuthorization() = 0;
    // Shows the notification; throws std::runtime_error when the desktop refuses it.
    virtual QCoro::Task<void> show(NotificationContent content) = 0;

Q_SIGNALS:
    // The user clicked a notification this center showed; carries its payload.
    void notificationClicked(const QVariantMap &userInfo);
};

} // namespace zelvor::desktop
