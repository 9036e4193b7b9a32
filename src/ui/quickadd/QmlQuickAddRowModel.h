#pragma once

#include "ui/quickadd/MacQuickAddRowModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the composer's lists to QML, so qmllint checks what the sheet reads from them.
struct QmlQuickAddRowModel {
    Q_GADGET
    QML_FOREIGN(MacQuickAddRowModel)
    QML_ANONYMOUS
};
