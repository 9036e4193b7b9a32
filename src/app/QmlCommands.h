#pragma once

#include "app/MacCommands.h"

#include <QtQml/qqml.h>

// Names MacCommands in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlCommands {
    Q_GADGET
    QML_FOREIGN(MacCommands)
    QML_NAMED_ELEMENT(MacCommands)
    QML_UNCREATABLE("The application makes the menu bar's commands.")
};
