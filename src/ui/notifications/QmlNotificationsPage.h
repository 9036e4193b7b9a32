#pragma once

#include "ui/notifications/MacNotificationsPage.h"

#include <QtQml/qqmlregistration.h>

// Names the Notifications page in QML, so the view declares the type of the page it lays out.
struct QmlNotificationsPage {
    Q_GADGET
    QML_FOREIGN(MacNotificationsPage)
    QML_NAMED_ELEMENT(MacNotificationsPage)
    QML_UNCREATABLE("The Notifications page host makes the page.")
};
