#pragma once

#include "ui/settings/MacSettingsTabs.h"

#include <QtQml/qqmlregistration.h>

// Names MacSettingsTabs in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlSettingsTabs {
    Q_GADGET
    QML_FOREIGN(MacSettingsTabs)
    QML_NAMED_ELEMENT(MacSettingsTabs)
    QML_UNCREATABLE("The settings host makes the tabs.")
};
