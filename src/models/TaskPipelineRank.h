#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "task_pipeline_ranks": a task's place in one person's pipeline. The table holds
// one row per task and person, so `id()` is built from those two.
struct TaskPipelineRank {
    QUuid taskId;
    QUuid userId; // whose pipeline this is
    double position = 0;
    std::optional<QUuid> setBy; // who placed the task there; need not be `userId`
    std::optional<Timestamp> setAt;

    // "<TASK-ID>::<USER-ID>", both in upper-case UUID text.
    QString id() const;

    static TaskPipelineRank fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const TaskPipelineRank &, const TaskPipelineRank &) = default;
};

size_t qHash(const TaskPipelineRank &rank, size_t seed = 0);
