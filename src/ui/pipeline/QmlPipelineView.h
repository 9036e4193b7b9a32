#pragma once

#include "ui/pipeline/MacPipelineView.h"

#include <QtQml/qqmlregistration.h>

// Names the Team Pipeline page in QML, so the view declares the type of the page it lays out and
// qmllint checks what it reads from it. The page host makes the page.
struct QmlPipelineView {
    Q_GADGET
    QML_FOREIGN(MacPipelineView)
    QML_NAMED_ELEMENT(MacPipelineView)
    QML_UNCREATABLE("The pipeline page host makes the page.")
};
