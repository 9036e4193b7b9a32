#pragma once

#include "ui/projectpage/MacProjectLinkListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the links card's rows to QML, so qmllint checks what the card reads.
struct QmlProjectLinkListModel {
    Q_GADGET
    QML_FOREIGN(MacProjectLinkListModel)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
