#pragma once

#include "ui/projectpage/MacProjectHeaderPath.h"

#include <QtQml/qqmlregistration.h>

// Names the project header's path in QML, so the header binds to its type.
struct QmlProjectHeaderPath {
    Q_GADGET
    QML_FOREIGN(MacProjectHeaderPath)
    QML_NAMED_ELEMENT(MacProjectHeaderPath)
    QML_UNCREATABLE("The project page's host makes it.")
};
