#pragma once

#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"

// One ranked card of a lane: the person's rank row and the task it ranks.
struct PipelineEntry {
    TaskPipelineRank rank;
    TaskItem task;

    const QUuid &id() const { return task.id; }

    friend bool operator==(const PipelineEntry &, const PipelineEntry &) = default;
};
