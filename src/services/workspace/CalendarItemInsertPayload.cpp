/*
 * Turns a new calendar event into its insert row. Optional fields become JSON null when absent,
 * and every value is encoded with backend text formatting.
 */
#include "services/workspace/CalendarItemInsertPayload.h"

#include "platform/foundation/JsonValue.h"

namespace {

constexpr auto insertFormat = TimestampFormat::backendText;

// Encodes a present value with its JsonValue encoder. An absent one becomes an explicit null, so
// the key is still sent.
template <typename T>
Json orNull(const std::optional<T> &value)
{
    return value ? JsonValue<T>::encode(*value, insertFormat) : Json(nullptr);
}

} // namespace

Json CalendarItemInsertPayload::toJson() const
{
    Json row = Json::object();
    row["title"] = title.toStdString();
    // The start date is always sent, as the text it was given and never null.
    row["start_date"] = startDate.toStdString();
    row["end_date"] = orNull(endDate);
    row["all_day"] = allDay;
    row["description"] = orNull(description);
    row["color"] = orNull(color);
    row["project_id"] = orNull(projectId);
    row["organization_name"] = orNull(organizationName);
    row["recurrence"] = orNull(recurrence);
    row["recurrence_end"] = orNull(recurrenceEnd);
    row["event_timezone"] = eventTimezone.toStdString();
    row["assignee_ids"] = JsonValue<QList<QUuid>>::encode(assigneeIds, insertFormat);
    row["created_by"] = JsonValue<QUuid>::encode(createdBy, insertFormat);
    return row;
}
