#pragma once

#include "ui/settings/MacTeamSettingsPage.h"

#include <QtQml/qqmlregistration.h>

// Names MacTeamSettingsPage in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlTeamSettingsPage {
    Q_GADGET
    QML_FOREIGN(MacTeamSettingsPage)
    QML_NAMED_ELEMENT(MacTeamSettingsPage)
    QML_UNCREATABLE("The settings tabs make the page.")
};
