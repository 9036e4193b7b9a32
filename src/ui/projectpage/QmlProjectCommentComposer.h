#pragma once

#include "ui/projectpage/MacProjectCommentComposer.h"

#include <QtQml/qqmlregistration.h>

// Describes the comments card's composer to QML, so qmllint checks what the card reads and calls.
struct QmlProjectCommentComposer {
    Q_GADGET
    QML_FOREIGN(MacProjectCommentComposer)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
