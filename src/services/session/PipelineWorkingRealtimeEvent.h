#pragma once

#include "models/TaskPipelineWorking.h"

#include <QUuid>
#include <optional>

// A pipeline working mark changed (the whole new row) or was removed (its task and person).
struct PipelineWorkingRealtimeEvent {
    enum class Kind { upserted, deleted };

    Kind kind = Kind::upserted;
    std::optional<TaskPipelineWorking> working; // upserted
    QUuid taskId;                               // deleted
    QUuid userId;                               // deleted

    static PipelineWorkingRealtimeEvent upserted(TaskPipelineWorking row)
    {
        return {Kind::upserted, std::move(row), {}, {}};
    }
    static PipelineWorkingRealtimeEvent deleted(const QUuid &taskId, const QUuid &userId)
    {
        return {Kind::deleted, std::nullopt, taskId, userId};
    }
};
