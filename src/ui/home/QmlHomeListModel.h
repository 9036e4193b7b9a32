#pragma once

#include "ui/home/MacHomeListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes My Home's list to QML, so qmllint checks what the rows read from it.
struct QmlHomeListModel {
    Q_GADGET
    QML_FOREIGN(MacHomeListModel)
    QML_ANONYMOUS
};
