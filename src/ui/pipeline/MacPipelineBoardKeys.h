#pragma once

#include "ui/pipeline/MacPipelineRowKey.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

// The board's cards as the page's transient state is checked against them after new data. Only
// the cards and the pool the page holds state for are looked up: a revision costs the same
// however many cards the board shows.
struct MacPipelineBoardKeys {
    // Those of the watched cards still on the board, as a lane's ranked entry or pool task.
    QSet<MacPipelineRowKey> cards;
    // One entry for every lane; the pool's task ids for the open pool's lane only.
    QHash<QUuid, QSet<QUuid>> pools;

    static MacPipelineBoardKeys of(const QList<PersonPipeline> &lanes, const QList<MacPipelineRowKey> &watched,
                                   const std::optional<QUuid> &openPool);
};
