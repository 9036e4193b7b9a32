#pragma once

#include "ui/scroll/MacScrollMemory.h"

#include <QtQml/qqml.h>

// Names MacScrollMemory in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlScrollMemory {
    Q_GADGET
    QML_FOREIGN(MacScrollMemory)
    QML_NAMED_ELEMENT(MacScrollMemory)
    QML_UNCREATABLE("The application makes the one scroll memory.")
};
