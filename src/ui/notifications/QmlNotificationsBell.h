#pragma once

#include "ui/notifications/MacNotificationsBell.h"

#include <QtQml/qqmlregistration.h>

// Names the notifications bell in QML, so its button and popover declare what they show.
struct QmlNotificationsBell {
    Q_GADGET
    QML_FOREIGN(MacNotificationsBell)
    QML_NAMED_ELEMENT(MacNotificationsBell)
    QML_UNCREATABLE("The bell host makes the bell.")
};
