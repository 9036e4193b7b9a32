#pragma once

#include "ui/quickadd/MacQuickAddView.h"

#include <QtQml/qqmlregistration.h>

// Names the composer in QML, so the sheet declares the type it lays out and qmllint checks what
// it reads from it. The quick-add host makes the composer.
struct QmlQuickAddView {
    Q_GADGET
    QML_FOREIGN(MacQuickAddView)
    QML_NAMED_ELEMENT(MacQuickAddView)
    QML_UNCREATABLE("The quick-add host makes the composer.")
};
