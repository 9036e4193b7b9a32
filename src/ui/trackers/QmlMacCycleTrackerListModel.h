#pragma once

#include "ui/trackers/MacCycleTrackerListModel.h"

#include <QtQml/qqmlregistration.h>

// Names the type in QML, so the views declare the type of what they lay out.
struct QmlMacCycleTrackerListModel {
    Q_GADGET
    QML_FOREIGN(MacCycleTrackerListModel)
    QML_NAMED_ELEMENT(MacCycleTrackerListModel)
    QML_UNCREATABLE("Made in C++.")
};
