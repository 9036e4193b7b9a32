#pragma once

#include "ui/pipeline/MacPipelineLaneRowsModel.h"

#include <QtQml/qqmlregistration.h>

// Describes a lane's rows to QML, so qmllint checks what the view reads from them.
struct QmlPipelineLaneRowsModel {
    Q_GADGET
    QML_FOREIGN(MacPipelineLaneRowsModel)
    QML_ANONYMOUS
};
