#pragma once

#include "ui/projectsheets/MacPersonalProjectSheetEditor.h"

#include <QtQml/qqmlregistration.h>

// Names the personal project sheet's editor to QML, so qmllint checks what the sheet reads.
struct QmlPersonalProjectSheetEditor {
    Q_GADGET
    QML_FOREIGN(MacPersonalProjectSheetEditor)
    QML_NAMED_ELEMENT(MacPersonalProjectSheetEditor)
    QML_UNCREATABLE("The sheet host makes the editor.")
};
