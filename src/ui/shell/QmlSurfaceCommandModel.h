#pragma once

#include "ui/shell/MacSurfaceCommandModel.h"

#include <QtQml/qqml.h>

// Names MacSurfaceCommandModel in QML, so the menu bar declares the commands it lists and
// qmllint checks what it reads from them.
struct QmlSurfaceCommandModel {
    Q_GADGET
    QML_FOREIGN(MacSurfaceCommandModel)
    QML_NAMED_ELEMENT(MacSurfaceCommandModel)
    QML_UNCREATABLE("The application's commands make the list of surfaces.")
};
