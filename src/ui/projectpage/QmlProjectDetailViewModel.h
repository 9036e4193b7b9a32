#pragma once

#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QtQml/qqmlregistration.h>

// Names the project's view model to QML, so qmllint checks what the hub reads and calls.
struct QmlProjectDetailViewModel {
    Q_GADGET
    QML_FOREIGN(ProjectDetailViewModel)
    QML_NAMED_ELEMENT(ProjectDetailViewModel)
    QML_UNCREATABLE("The project page makes the view model.")
};
