#pragma once

#include "ui/shell/MacShellController.h"

#include <QtQml/qqml.h>

// Names MacShellController in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlShellController {
    Q_GADGET
    QML_FOREIGN(MacShellController)
    QML_NAMED_ELEMENT(MacShellController)
    QML_UNCREATABLE("The application makes the shell's controller.")
};
