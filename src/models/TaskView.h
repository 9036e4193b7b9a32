#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QUuid>

// One row of "task_views": when a person last read a task. The table holds one row per person
// and task (written as an upsert on "user_id,task_id"); the row has no identity of its own.
struct TaskView {
    QUuid userId;
    QUuid taskId;
    Timestamp lastReadAt;

    static TaskView fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const TaskView &, const TaskView &) = default;
};

size_t qHash(const TaskView &view, size_t seed = 0);
