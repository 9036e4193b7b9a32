#pragma once

#include "models/AppNotification.h"

#include <QtCore/QList>

#include <functional>

// The notification list's writes into the workspace store, bound to one user.
struct NotificationStoreSource {
    std::function<void(const QList<AppNotification> &notifications)> apply;
};
