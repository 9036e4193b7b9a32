#pragma once

#include "ui/settings/MacNotificationSettingsEditor.h"

#include <QtQml/qqmlregistration.h>

// Names MacNotificationSettingsEditor in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlNotificationSettingsEditor {
    Q_GADGET
    QML_FOREIGN(MacNotificationSettingsEditor)
    QML_NAMED_ELEMENT(MacNotificationSettingsEditor)
    QML_UNCREATABLE("The settings tabs make the editor.")
};
