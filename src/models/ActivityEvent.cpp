/*
 * Converts activity_log rows to and from JSON and hashes them. fromJson reads id and created_at
 * with optional<> and the other five keys with required<>. toJson writes the same seven keys back,
 * with id and created_at again passed through optional(). qHash mixes every field that the
 * defaulted operator== compares.
 */
#include "models/ActivityEvent.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

ActivityEvent ActivityEvent::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    ActivityEvent event;
    event.id = r.optional<QUuid>("id");
    event.action = r.required<QString>("action");
    event.userId = r.required<QUuid>("user_id");
    // The target type goes through RawValueTraits, so only the names "task", "project" and "user"
    // map to a case.
    event.targetType = r.required<TargetType>("target_type");
    event.targetId = r.required<QUuid>("target_id");
    event.targetName = r.required<QString>("target_name");
    event.createdAt = r.optional<Timestamp>("created_at");
    return event;
}

Json ActivityEvent::toJson(TimestampFormat format) const
{
    JsonObjectWriter w(format, 7);
    w.optional("id", id)
        .required("action", action)
        .required("user_id", userId)
        .required("target_type", targetType)
        .required("target_id", targetId)
        .required("target_name", targetName)
        .optional("created_at", createdAt);
    return std::move(w).finish();
}

size_t qHash(const ActivityEvent &event, size_t seed)
{
    // Mixes every field that operator== compares, so equal events always hash equally, including
    // events built locally that have no id.
    return HashBuilder(seed)
        .add(event.id)
        .add(event.userId)
        .add(event.action)
        .add(event.targetType)
        .add(event.targetId)
        .add(event.targetName)
        .add(event.createdAt)
        .result();
}
