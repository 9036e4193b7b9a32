#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// One row of "activity_log": one action of one person and what it was done to. The backend
// assigns "id" and "created_at", so rows this client builds for writing carry neither; such
// rows share the same (absent) identity.
struct ActivityEvent {
    enum class TargetType { task, project, user };

    std::optional<QUuid> id;
    QUuid userId;   // who acted
    QString action; // e.g. "completed task"
    TargetType targetType = TargetType::task;
    QUuid targetId;
    QString targetName; // the target's name when the action was logged
    std::optional<Timestamp> createdAt;

    static ActivityEvent fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const ActivityEvent &, const ActivityEvent &) = default;
};

template <>
struct RawValueTraits<ActivityEvent::TargetType> {
    static constexpr std::string_view typeName = "ActivityEvent.TargetType";
    static constexpr std::array<std::pair<ActivityEvent::TargetType, std::string_view>, 3> cases{{
        {ActivityEvent::TargetType::task, "task"},
        {ActivityEvent::TargetType::project, "project"},
        {ActivityEvent::TargetType::user, "user"},
    }};
};

size_t qHash(const ActivityEvent &event, size_t seed = 0);
