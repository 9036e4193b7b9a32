#pragma once

#include "viewmodels/notifications/NotificationListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the notification lists to QML, so qmllint checks what the rows read from them.
struct QmlNotificationListModel {
    Q_GADGET
    QML_FOREIGN(NotificationListModel)
    QML_ANONYMOUS
};
