#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"

// A task created straight into a person's pipeline lane, with its rank there.
struct PipelineLaneCreation {
    TaskItem task;
    TaskPipelineRank rank;

    friend bool operator==(const PipelineLaneCreation &, const PipelineLaneCreation &) = default;
};

inline size_t qHash(const PipelineLaneCreation &creation, size_t seed = 0)
{
    return qHashMulti(seed, creation.task, creation.rank);
}
