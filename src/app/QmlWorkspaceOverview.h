#pragma once

#include "app/MacWorkspaceOverview.h"

#include <QtQml/qqml.h>

// Names MacWorkspaceOverview in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlWorkspaceOverview {
    Q_GADGET
    QML_FOREIGN(MacWorkspaceOverview)
    QML_NAMED_ELEMENT(MacWorkspaceOverview)
    QML_UNCREATABLE("The application makes the workspace overview.")
};
