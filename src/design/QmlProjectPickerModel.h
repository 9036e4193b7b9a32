#pragma once

#include "design/MacProjectPickerModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the project pickers' list to QML, so qmllint checks what the pickers read from it.
struct QmlProjectPickerModel {
    Q_GADGET
    QML_FOREIGN(MacProjectPickerModel)
    QML_ANONYMOUS
};
