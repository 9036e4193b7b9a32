#pragma once

#include "ui/checkins/MacCheckInRosterModel.h"

#include <QtQml/qqmlregistration.h>

// Names a roster's people in QML, so the roster view declares the type of what it lists.
struct QmlCheckInRosterModel {
    Q_GADGET
    QML_FOREIGN(MacCheckInRosterModel)
    QML_NAMED_ELEMENT(MacCheckInRosterModel)
    QML_UNCREATABLE("The Check-ins page makes its rosters.")
};
