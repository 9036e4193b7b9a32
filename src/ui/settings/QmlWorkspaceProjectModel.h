#pragma once

#include "ui/settings/MacWorkspaceProjectModel.h"

#include <QtQml/qqmlregistration.h>

// Names MacWorkspaceProjectModel in QML, so the Settings views declare the type they lay out and qmllint checks
// what they read from it.
struct QmlWorkspaceProjectModel {
    Q_GADGET
    QML_FOREIGN(MacWorkspaceProjectModel)
    QML_NAMED_ELEMENT(MacWorkspaceProjectModel)
    QML_UNCREATABLE("The workspace page makes the project lists.")
};
