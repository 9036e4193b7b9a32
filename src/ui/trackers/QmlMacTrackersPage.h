#pragma once

#include "ui/trackers/MacTrackersPage.h"

#include <QtQml/qqmlregistration.h>

// Names the type in QML, so the views declare the type of what they lay out.
struct QmlMacTrackersPage {
    Q_GADGET
    QML_FOREIGN(MacTrackersPage)
    QML_NAMED_ELEMENT(MacTrackersPage)
    QML_UNCREATABLE("Made in C++.")
};
