#pragma once

#include "ui/quickadd/MacQuickAddSuggestionBlockModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the suggestion list's blocks to QML, so qmllint checks what the list reads from them.
struct QmlQuickAddSuggestionBlockModel {
    Q_GADGET
    QML_FOREIGN(MacQuickAddSuggestionBlockModel)
    QML_ANONYMOUS
};
