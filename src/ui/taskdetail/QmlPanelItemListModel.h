#pragma once

#include "ui/taskdetail/MacPanelItemListModel.h"

#include <QtQml/qqmlregistration.h>

// Names the panel's subtask, note and link lists in QML, so the section that shows one declares
// its type. The panel's controller makes them.
struct QmlPanelItemListModel {
    Q_GADGET
    QML_FOREIGN(MacPanelItemListModel)
    QML_NAMED_ELEMENT(MacPanelItemListModel)
    QML_UNCREATABLE("The task detail panel's controller makes its item lists.")
};
