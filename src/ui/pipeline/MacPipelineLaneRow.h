#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "ui/pipeline/MacPipelineSlot.h"

#include <QtCore/QString>

// One row of a lane's list: a section band, a card, or one of the lane's notes. Cards carry
// every label and action the viewer may use on them; what is absent is not offered.
struct MacPipelineLaneRow {
    enum class Kind { band, card, nothingWaiting, emptyLane, reorderHint, poolSpacer };

    Kind kind = Kind::card;
    QString key;
    // Bands: title, symbol, accent, count. Empty lane: title, subtitle.
    QString title;
    QString subtitle;
    QString symbol;
    QString accent;
    int count = 0;
    bool needsAttention = false;
    // Cards.
    MacPipelineSlot slot = MacPipelineSlot::upNext;
    TaskItem task;
    TaskRowMeta meta;
    int place = 0; // up-next and reorder cards: the 1-based place
    bool hasWorkingAction = false;
    bool workingIsActive = false;
    QString pipelineActionLabel; // empty: no pipeline action
    bool isDragged = false;

    friend bool operator==(const MacPipelineLaneRow &, const MacPipelineLaneRow &) = default;
};
