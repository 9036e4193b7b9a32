#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QUuid>

// One card on the board: a task in one person's lane. A task in three pipelines has three keys.
struct MacPipelineRowKey {
    QUuid personId;
    QUuid taskId;

    friend bool operator==(const MacPipelineRowKey &, const MacPipelineRowKey &) = default;
};

inline size_t qHash(const MacPipelineRowKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.personId, key.taskId);
}
