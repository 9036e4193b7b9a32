#pragma once

#include "viewmodels/search/MacSearchListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the search list to QML, so qmllint checks what the rows read from it.
struct QmlSearchListModel {
    Q_GADGET
    QML_FOREIGN(MacSearchListModel)
    QML_ANONYMOUS
};
