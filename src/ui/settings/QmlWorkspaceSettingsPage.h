#pragma once

#include "ui/settings/MacWorkspaceSettingsPage.h"

#include <QtQml/qqmlregistration.h>

// Names MacWorkspaceSettingsPage in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlWorkspaceSettingsPage {
    Q_GADGET
    QML_FOREIGN(MacWorkspaceSettingsPage)
    QML_NAMED_ELEMENT(MacWorkspaceSettingsPage)
    QML_UNCREATABLE("The settings tabs make the page.")
};
