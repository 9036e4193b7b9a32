#pragma once

#include <QString>
#include <QVariantMap>

namespace zelvor::desktop {

// A notification as the application shows it: its texts and the payload a click hands back.
struct NotificationContent {
    QString title;
    QString body;
    QVariantMap userInfo;
};

} // namespace zelvor::desktop
