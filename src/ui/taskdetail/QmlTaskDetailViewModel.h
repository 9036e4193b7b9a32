#pragma once

#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtQml/qqmlregistration.h>

// Names the panel's view model in QML, so the views that bind it declare its type and qmllint
// checks what they read from it. The panel's controller makes it.
struct QmlTaskDetailViewModel {
    Q_GADGET
    QML_FOREIGN(TaskDetailViewModel)
    QML_NAMED_ELEMENT(TaskDetailViewModel)
    QML_UNCREATABLE("The task detail panel's controller makes its view model.")
};
