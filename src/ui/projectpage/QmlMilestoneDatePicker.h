#pragma once

#include "ui/projectpage/MacMilestoneDatePicker.h"

#include <QtQml/qqmlregistration.h>

// Names the milestone date popover's state in QML, so the milestones card binds to its type.
struct QmlMilestoneDatePicker {
    Q_GADGET
    QML_FOREIGN(MacMilestoneDatePicker)
    QML_NAMED_ELEMENT(MacMilestoneDatePicker)
    QML_UNCREATABLE("The project page makes it.")
};
