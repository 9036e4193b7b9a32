#pragma once

#include "ui/settings/MacProfileSettingsEditor.h"

#include <QtQml/qqmlregistration.h>

// Names MacProfileSettingsEditor in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlProfileSettingsEditor {
    Q_GADGET
    QML_FOREIGN(MacProfileSettingsEditor)
    QML_NAMED_ELEMENT(MacProfileSettingsEditor)
    QML_UNCREATABLE("The settings tabs make the editor.")
};
