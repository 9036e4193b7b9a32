#pragma once

#include "viewmodels/tasks/TaskAttachmentListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the panel's attachment rows to QML, so qmllint checks what the views read from them.
struct QmlTaskAttachmentListModel {
    Q_GADGET
    QML_FOREIGN(TaskAttachmentListModel)
    QML_ANONYMOUS
};
