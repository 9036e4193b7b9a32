#pragma once

#include "ui/projectsheets/MacNewProjectSheetEditor.h"

#include <QtQml/qqmlregistration.h>

// Names the new project sheet's editor to QML, so qmllint checks what the sheet reads.
struct QmlNewProjectSheetEditor {
    Q_GADGET
    QML_FOREIGN(MacNewProjectSheetEditor)
    QML_NAMED_ELEMENT(MacNewProjectSheetEditor)
    QML_UNCREATABLE("The sheet host makes the editor.")
};
