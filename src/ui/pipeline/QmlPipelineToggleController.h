#pragma once

#include "ui/pipeline/MacPipelineToggleController.h"

#include <QtQml/qqmlregistration.h>

// Names a card's or a pool's open flag in QML.
struct QmlPipelineToggleController {
    Q_GADGET
    QML_FOREIGN(MacPipelineToggleController)
    QML_NAMED_ELEMENT(MacPipelineToggleController)
    QML_UNCREATABLE("The pipeline page makes its controllers.")
};
