#pragma once

#include "ui/pipeline/MacPipelineView.h"

#include <QtCore/QUuid>

// Makes what the Team Pipeline page stands on. The application hands its factory, over its own
// store and services, to the QML engine (QmlEngineServices); a benchmark or a test hands over
// another. GUI thread.
class PipelinePageFactory {
public:
    virtual ~PipelinePageFactory() = default;

    // The page of `user`, before the shell's session is added.
    virtual MacPipelineView::Parts pipelinePageParts(const QUuid &user) = 0;
};
