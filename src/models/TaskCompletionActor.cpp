/*
 * Converts the person who completed a task to and from JSON, with id and name required and avatar
 * optional, and hashes all three fields.
 */
#include "models/TaskCompletionActor.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

TaskCompletionActor TaskCompletionActor::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskCompletionActor actor;
    actor.id = r.required<QUuid>("id");
    actor.name = r.required<QString>("name");
    actor.avatar = r.optional<QString>("avatar");
    return actor;
}

Json TaskCompletionActor::toJson(TimestampFormat format) const
{
    // The 3 equals the number of keys written.
    JsonObjectWriter w(format, 3);
    w.required("id", id).required("name", name).optional("avatar", avatar);
    return std::move(w).finish();
}

size_t qHash(const TaskCompletionActor &actor, size_t seed)
{
    // Hashes the same three fields that == compares.
    return HashBuilder(seed).add(actor.id).add(actor.name).add(actor.avatar).result();
}
