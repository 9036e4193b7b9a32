#pragma once

#include "ui/taskpages/MacTasksListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the Tasks page's list to QML, so qmllint checks what the view reads from it.
struct QmlTasksListModel {
    Q_GADGET
    QML_FOREIGN(MacTasksListModel)
    QML_ANONYMOUS
};
