#pragma once

#include "ui/whatsnew/MacWhatsNewState.h"

#include <QtQml/qqml.h>

// Names MacWhatsNewState in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlWhatsNewState {
    Q_GADGET
    QML_FOREIGN(MacWhatsNewState)
    QML_NAMED_ELEMENT(MacWhatsNewState)
    QML_UNCREATABLE("The application makes the What's New state.")
};
