#pragma once

#include "ui/pipeline/MacPipelineRowKey.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

// The board's cards as the page's transient state is checked against them after new data.
struct MacPipelineBoardKeys {
    // Every card on the board: each lane's ranked entries and pool tasks.
    QSet<MacPipelineRowKey> cards;
    // Each lane's pool task ids, one entry for every lane.
    QHash<QUuid, QSet<QUuid>> pools;

    static MacPipelineBoardKeys of(const QList<PersonPipeline> &lanes);
};
