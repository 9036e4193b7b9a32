#pragma once

#include "viewmodels/pipeline/PipelineEntry.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// The board as reorder mode sees it: each lane's live up-next order, and the one write.
class MacPipelineReorderBoard {
public:
    virtual ~MacPipelineReorderBoard() = default;

    // None when the board has no lane for the person.
    virtual std::optional<QList<PipelineEntry>> liveUpNext(const QUuid &personId) const = 0;
    // `destination` counts before the removal, as list moves do.
    virtual void moveInLane(const QUuid &personId, int source, int destination) = 0;
};
