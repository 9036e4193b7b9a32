#pragma once

#include "ui/projectpage/MacProjectNotesCard.h"

#include <QtQml/qqmlregistration.h>

// Describes the notes card to QML, so qmllint checks what the card reads and calls.
struct QmlProjectNotesCard {
    Q_GADGET
    QML_FOREIGN(MacProjectNotesCard)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
