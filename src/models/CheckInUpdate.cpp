/*
 * Reads, writes and hashes one check-in follow-up. All three of its fields are required in JSON,
 * and all three go into the hash.
 */
#include "models/CheckInUpdate.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

CheckInUpdate CheckInUpdate::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    CheckInUpdate update;
    update.id = r.required<QUuid>("id");
    update.message = r.required<QString>("message");
    update.createdAt = r.required<Timestamp>("created_at");
    return update;
}

Json CheckInUpdate::toJson(TimestampFormat format) const
{
    // The 3 equals the three keys chained on the same line.
    JsonObjectWriter w(format, 3);
    w.required("id", id).required("message", message).required("created_at", createdAt);
    return std::move(w).finish();
}

size_t qHash(const CheckInUpdate &update, size_t seed)
{
    return HashBuilder(seed).add(update.id).add(update.message).add(update.createdAt).result();
}
