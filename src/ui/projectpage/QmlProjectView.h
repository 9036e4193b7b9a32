#pragma once

#include "ui/projectpage/MacProjectView.h"

#include <QtQml/qqmlregistration.h>

// Names the project page in QML, so the view declares the type of the page it lays out and
// qmllint checks what it reads from it. The page host makes the page.
struct QmlProjectView {
    Q_GADGET
    QML_FOREIGN(MacProjectView)
    QML_NAMED_ELEMENT(MacProjectView)
    QML_UNCREATABLE("The project page host makes the page.")
};
