#pragma once

#include "ui/projectpage/MacProjectColumnModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the project page's column to QML, so qmllint checks what the view reads.
struct QmlProjectColumnModel {
    Q_GADGET
    QML_FOREIGN(MacProjectColumnModel)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
