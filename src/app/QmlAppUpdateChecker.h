#pragma once

#include "app/MacAppUpdateChecker.h"

#include <QtQml/qqml.h>

// Names MacAppUpdateChecker in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlAppUpdateChecker {
    Q_GADGET
    QML_FOREIGN(MacAppUpdateChecker)
    QML_NAMED_ELEMENT(MacAppUpdateChecker)
    QML_UNCREATABLE("The application makes the update checker.")
};
