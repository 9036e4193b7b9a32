#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The person who completed a task, as the web application's completion-actor endpoint returns
// it; identified by `id` (the value of a task's `completedBy`).
struct TaskCompletionActor {
    QUuid id;
    QString name;
    std::optional<QString> avatar; // the picture's address; absent when the user has none

    static TaskCompletionActor fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const TaskCompletionActor &, const TaskCompletionActor &) = default;
};

size_t qHash(const TaskCompletionActor &actor, size_t seed = 0);
