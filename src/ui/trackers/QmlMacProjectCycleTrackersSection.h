#pragma once

#include "ui/trackers/MacProjectCycleTrackersSection.h"

#include <QtQml/qqmlregistration.h>

// Names the type in QML, so the views declare the type of what they lay out.
struct QmlMacProjectCycleTrackersSection {
    Q_GADGET
    QML_FOREIGN(MacProjectCycleTrackersSection)
    QML_NAMED_ELEMENT(MacProjectCycleTrackersSection)
    QML_UNCREATABLE("Made in C++.")
};
