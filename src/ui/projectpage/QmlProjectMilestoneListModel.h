#pragma once

#include "viewmodels/projects/ProjectMilestoneListModel.h"

#include <QtQml/qqmlregistration.h>

// Names the milestones card's rows in QML, so the card declares their type and qmllint checks
// the counts it reads from them.
struct QmlProjectMilestoneListModel {
    Q_GADGET
    QML_FOREIGN(ProjectMilestoneListModel)
    QML_NAMED_ELEMENT(ProjectMilestoneListModel)
    QML_UNCREATABLE("The project page makes it.")
};
