#pragma once

#include "ui/projectpage/MacProjectLinkComposer.h"

#include <QtQml/qqmlregistration.h>

// Describes the links card's composer to QML, so qmllint checks what the card reads and calls.
struct QmlProjectLinkComposer {
    Q_GADGET
    QML_FOREIGN(MacProjectLinkComposer)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
