#pragma once

#include "app/MacRootController.h"

#include <QtQml/qqml.h>

// Names MacRootController in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlRootController {
    Q_GADGET
    QML_FOREIGN(MacRootController)
    QML_NAMED_ELEMENT(MacRootController)
    QML_UNCREATABLE("The application makes the root view's controller.")
};
