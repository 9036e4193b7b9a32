#pragma once

#include "app/MacSession.h"

#include <QtQml/qqml.h>

// Names MacSession in QML, so the views that bind the application's instance
// declare its type and qmllint checks what they read from it.
struct QmlSession {
    Q_GADGET
    QML_FOREIGN(MacSession)
    QML_NAMED_ELEMENT(MacSession)
    QML_UNCREATABLE("The application makes its one session.")
};
