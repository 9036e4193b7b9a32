#pragma once

#include "ui/pipeline/MacPipelineSlot.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>

// The identity of one card view: its slot, then its task.
struct MacPipelineCardID {
    MacPipelineSlot slot = MacPipelineSlot::upNext;
    QUuid taskId;

    friend bool operator==(const MacPipelineCardID &, const MacPipelineCardID &) = default;
    // The text the lane's rows are keyed by.
    QString key() const { return macPipelineSlotName(slot) + u':' + taskId.toString(QUuid::WithoutBraces); }
};

inline size_t qHash(const MacPipelineCardID &id, size_t seed = 0)
{
    return qHashMulti(seed, int(id.slot), id.taskId);
}
