#pragma once

#include "ui/projectpage/MacMilestoneComposer.h"

#include <QtQml/qqmlregistration.h>

// Names the milestones card's composer in QML, so the card binds to its type.
struct QmlMilestoneComposer {
    Q_GADGET
    QML_FOREIGN(MacMilestoneComposer)
    QML_NAMED_ELEMENT(MacMilestoneComposer)
    QML_UNCREATABLE("The project page makes it.")
};
