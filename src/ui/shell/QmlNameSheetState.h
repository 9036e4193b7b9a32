#pragma once

#include "ui/shell/MacNameSheetState.h"

#include <QtQml/qqml.h>

// Names MacNameSheetState in QML, so the shell's name sheets declare the form they bind and
// qmllint checks what they read from it.
struct QmlNameSheetState {
    Q_GADGET
    QML_FOREIGN(MacNameSheetState)
    QML_NAMED_ELEMENT(MacNameSheetState)
    QML_UNCREATABLE("The shell makes its name sheets' forms.")
};
