#pragma once

#include "viewmodels/activity/ActivityTimelineListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the Activity timeline to QML, so qmllint checks what the rows read from it.
struct QmlActivityTimelineListModel {
    Q_GADGET
    QML_FOREIGN(ActivityTimelineListModel)
    QML_ANONYMOUS
};
