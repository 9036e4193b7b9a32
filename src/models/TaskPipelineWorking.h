#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// One row of "task_pipeline_working": a person's working-on-it mark on a task, in force until
// `workingUntil`. The table holds one row per task and person, so `id()` is built from those two.
struct TaskPipelineWorking {
    QUuid taskId;
    QUuid userId;
    Timestamp workingUntil;
    Timestamp setAt;

    // "<TASK-ID>::<USER-ID>", both in upper-case UUID text.
    QString id() const;

    static TaskPipelineWorking fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const TaskPipelineWorking &, const TaskPipelineWorking &) = default;
};

size_t qHash(const TaskPipelineWorking &working, size_t seed = 0);
