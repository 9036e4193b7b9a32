#pragma once

#include "viewmodels/tasks/TaskActivityListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the panel's activity rows to QML, so qmllint checks what the views read from them.
struct QmlTaskActivityListModel {
    Q_GADGET
    QML_FOREIGN(TaskActivityListModel)
    QML_ANONYMOUS
};
