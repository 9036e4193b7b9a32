/*
 * Converts a check-in between its JSON row and the struct, and hashes it. The six scalar fields
 * are required when read and written, while the nested follow-ups are optional both ways. qHash
 * feeds the same seven fields that the defaulted operator== compares, so equal check-ins hash
 * alike.
 */
#include "models/CheckIn.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

CheckIn CheckIn::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    CheckIn checkIn;
    checkIn.id = r.required<QUuid>("id");
    checkIn.message = r.required<QString>("message");
    checkIn.userId = r.required<QUuid>("user_id");
    checkIn.organizationName = r.required<QString>("organization_name");
    checkIn.createdAt = r.required<Timestamp>("created_at");
    checkIn.localCalendarDate = r.required<QString>("local_calendar_date");
    // Each nested element becomes a CheckInUpdate. A missing key leaves `updates` absent rather
    // than holding an empty list.
    checkIn.updates = r.optional<QList<CheckInUpdate>>("check_in_updates");
    return checkIn;
}

Json CheckIn::toJson(TimestampFormat format) const
{
    // The 7 given to the writer equals the number of keys chained below, and the two have to stay
    // in step when a field is added.
    JsonObjectWriter w(format, 7);
    w.required("id", id)
        .required("message", message)
        .required("user_id", userId)
        .required("organization_name", organizationName)
        .required("created_at", createdAt)
        .required("local_calendar_date", localCalendarDate)
        .optional("check_in_updates", updates);
    return std::move(w).finish();
}

size_t qHash(const CheckIn &checkIn, size_t seed)
{
    // The order of the hash inputs differs from the JSON key order. It only has to cover every
    // field that operator== compares.
    return HashBuilder(seed)
        .add(checkIn.id)
        .add(checkIn.userId)
        .add(checkIn.organizationName)
        .add(checkIn.message)
        .add(checkIn.createdAt)
        .add(checkIn.localCalendarDate)
        .add(checkIn.updates)
        .result();
}
