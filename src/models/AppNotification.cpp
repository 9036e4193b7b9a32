/*
 * Reads and writes notifications rows as JSON and hashes them. id, message, read, user_id and
 * created_at are read with required<>, and task_id, project_id and actor_id with optional<>.
 * toJson writes the same eight keys with the same required or optional split. qHash mixes all
 * eight fields.
 */
#include "models/AppNotification.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

AppNotification AppNotification::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    AppNotification notification;
    notification.id = r.required<QUuid>("id");
    notification.message = r.required<QString>("message");
    // The struct's false default only applies to notifications built in code; a loaded row takes
    // its read flag from the JSON.
    notification.read = r.required<bool>("read");
    notification.userId = r.required<QUuid>("user_id");
    notification.taskId = r.optional<QUuid>("task_id");
    notification.projectId = r.optional<QUuid>("project_id");
    notification.createdAt = r.required<Timestamp>("created_at");
    // Kept optional, so a notification whose row has no actor still loads.
    notification.actorId = r.optional<QUuid>("actor_id");
    return notification;
}

Json AppNotification::toJson(TimestampFormat format) const
{
    JsonObjectWriter w(format, 8);
    w.required("id", id)
        .required("message", message)
        .required("read", read)
        .required("user_id", userId)
        .optional("task_id", taskId)
        .optional("project_id", projectId)
        .required("created_at", createdAt)
        .optional("actor_id", actorId);
    return std::move(w).finish();
}

size_t qHash(const AppNotification &notification, size_t seed)
{
    // Covers every field operator== compares, including read, so marking a notification read
    // changes its hash.
    return HashBuilder(seed)
        .add(notification.id)
        .add(notification.userId)
        .add(notification.message)
        .add(notification.taskId)
        .add(notification.projectId)
        .add(notification.read)
        .add(notification.createdAt)
        .add(notification.actorId)
        .result();
}
