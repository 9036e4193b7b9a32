#pragma once

#include "ui/pipeline/MacPipelineLane.h"

#include <QtQml/qqmlregistration.h>

// Describes a lane's column state to QML.
struct QmlPipelineLane {
    Q_GADGET
    QML_FOREIGN(MacPipelineLane)
    QML_NAMED_ELEMENT(MacPipelineLane)
    QML_UNCREATABLE("The pipeline page makes its lanes.")
};
