#pragma once

#include "app/MacTaskCommandItems.h"

#include <QtQml/qqml.h>

// Names MacTaskCommandItems in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlTaskCommandItems {
    Q_GADGET
    QML_FOREIGN(MacTaskCommandItems)
    QML_NAMED_ELEMENT(MacTaskCommandItems)
    QML_UNCREATABLE("The application makes the Task menu's items.")
};
