#pragma once

#include "ui/checkins/MacCheckInRowsModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the check-in rows to QML, so qmllint checks what the rows read from them.
struct QmlCheckInRowsModel {
    Q_GADGET
    QML_FOREIGN(MacCheckInRowsModel)
    QML_ANONYMOUS
};
