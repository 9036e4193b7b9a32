#pragma once

#include "ui/statusupdates/MacStatusUpdatesListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the Status Updates list to QML, so qmllint checks what the rows read from it.
struct QmlStatusUpdatesListModel {
    Q_GADGET
    QML_FOREIGN(MacStatusUpdatesListModel)
    QML_ANONYMOUS
};
