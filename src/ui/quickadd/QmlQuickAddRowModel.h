#pragma once

#include "ui/quickadd/MacQuickAddRowModel.h"

#include <QtQml/qqmlregistration.h>

// Names the composer's lists in QML, so the views declare the type they read and qmllint checks
// what they read from them. The composer makes the lists.
struct QmlQuickAddRowModel {
    Q_GADGET
    QML_FOREIGN(MacQuickAddRowModel)
    QML_NAMED_ELEMENT(MacQuickAddRowModel)
    QML_UNCREATABLE("The quick-add composer makes its lists.")
};
