#pragma once

#include "viewmodels/tasks/TaskUpdateListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the panel's update rows to QML, so qmllint checks what the views read from them.
struct QmlTaskUpdateListModel {
    Q_GADGET
    QML_FOREIGN(TaskUpdateListModel)
    QML_ANONYMOUS
};
