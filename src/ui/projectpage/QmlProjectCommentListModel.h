#pragma once

#include "viewmodels/projects/ProjectCommentListModel.h"

#include <QtQml/qqmlregistration.h>

// Describes the comments card's rows to QML.
struct QmlProjectCommentListModel {
    Q_GADGET
    QML_FOREIGN(ProjectCommentListModel)
    QML_ANONYMOUS
    QML_UNCREATABLE("The project page makes it.")
};
