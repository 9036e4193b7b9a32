#pragma once

#include "models/AppNotification.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Lists the user's in-app notifications and flips their read flag; the client never creates
// them. GUI thread; no state beyond the shared client.
class NotificationRepository {
public:
    explicit NotificationRepository(zelvor::backend::BackendClient &client);

    // All of the user's notifications, newest first.
    QCoro::Task<QList<AppNotification>> fetchNotifications(QUuid userId);
    // Throws WorkspaceWriteError (notificationChange) unless exactly this notification changed.
    QCoro::Task<void> setRead(QUuid id, bool read);
    // Marks every unread notification of the user read; none left unread is no failure.
    QCoro::Task<void> markAllRead(QUuid userId);

private:
    zelvor::backend::BackendClient &m_client;
};
