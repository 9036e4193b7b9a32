#pragma once

#include "ui/settings/MacTeamRosterModel.h"

#include <QtQml/qqmlregistration.h>

// Names MacTeamRosterModel in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlTeamRosterModel {
    Q_GADGET
    QML_FOREIGN(MacTeamRosterModel)
    QML_NAMED_ELEMENT(MacTeamRosterModel)
    QML_UNCREATABLE("The team page makes the roster.")
};
