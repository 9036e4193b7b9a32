#pragma once

#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the board's lanes to QML.
struct QmlPipelineLaneListModel {
    Q_GADGET
    QML_FOREIGN(PipelineLaneListModel)
    QML_ANONYMOUS
};
