#pragma once

#include "ui/trackers/MacCycleTrackerEditor.h"

#include <QtQml/qqmlregistration.h>

// Names the type in QML, so the views declare the type of what they lay out.
struct QmlMacCycleTrackerEditor {
    Q_GADGET
    QML_FOREIGN(MacCycleTrackerEditor)
    QML_NAMED_ELEMENT(MacCycleTrackerEditor)
    QML_UNCREATABLE("Made in C++.")
};
