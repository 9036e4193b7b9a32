#pragma once

#include "ui/shell/MacAccountHeader.h"

#include <QtQml/qqml.h>

// Names MacAccountHeader in QML, so the sidebar's header declares what it binds and qmllint
// checks what it reads from it.
struct QmlAccountHeader {
    Q_GADGET
    QML_FOREIGN(MacAccountHeader)
    QML_NAMED_ELEMENT(MacAccountHeader)
    QML_UNCREATABLE("The shell makes the account header.")
};
