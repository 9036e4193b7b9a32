/*
 * Reads and writes a status update as its backend JSON row and hashes it for Qt containers. Only
 * id, status and user_id are read and written as required; the other five fields go through
 * optional in both directions.
 */
#include "models/StatusUpdate.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

StatusUpdate StatusUpdate::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    StatusUpdate update;
    update.id = r.required<QUuid>("id");
    update.status = r.required<QString>("status");
    // A row may name a task, a calendar item, both or neither, and nothing here checks which.
    update.message = r.optional<QString>("message");
    update.taskId = r.optional<QUuid>("task_id");
    update.calendarItemId = r.optional<QUuid>("calendar_item_id");
    update.userId = r.required<QUuid>("user_id");
    update.createdAt = r.optional<Timestamp>("created_at");
    update.updatedAt = r.optional<Timestamp>("updated_at");
    return update;
}

Json StatusUpdate::toJson(TimestampFormat format) const
{
    // The 8 equals the number of keys written below.
    JsonObjectWriter w(format, 8);
    w.required("id", id)
        .required("status", status)
        .optional("message", message)
        .optional("task_id", taskId)
        .optional("calendar_item_id", calendarItemId)
        .required("user_id", userId)
        .optional("created_at", createdAt)
        .optional("updated_at", updatedAt);
    return std::move(w).finish();
}

size_t qHash(const StatusUpdate &update, size_t seed)
{
    // Every field that == compares is hashed, so updates that are equal under == hash equally.
    return HashBuilder(seed)
        .add(update.id)
        .add(update.taskId)
        .add(update.calendarItemId)
        .add(update.userId)
        .add(update.status)
        .add(update.message)
        .add(update.createdAt)
        .add(update.updatedAt)
        .result();
}
