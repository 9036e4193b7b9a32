/*
 * Reads and writes calendar_items rows as JSON and hashes them. start_date, end_date and
 * recurrence_end are read and written as plain QString, so whatever text the backend stored
 * round-trips unchanged. Only created_at goes through Timestamp and the given format. toJson
 * writes the same fifteen keys that fromJson reads, and qHash mixes all fifteen fields.
 */
#include "models/CalendarItem.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

CalendarItem CalendarItem::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    CalendarItem item;
    item.id = r.required<QUuid>("id");
    item.title = r.required<QString>("title");
    item.description = r.optional<QString>("description");
    item.color = r.optional<QString>("color");
    item.recurrence = r.optional<QString>("recurrence");
    item.projectId = r.optional<QUuid>("project_id");
    item.organizationName = r.optional<QString>("organization_name");
    // Required, but not parsed as a date here; checking or reading it is left to the calendar
    // logic.
    item.startDate = r.required<QString>("start_date");
    item.endDate = r.optional<QString>("end_date");
    item.allDay = r.required<bool>("all_day");
    item.recurrenceEnd = r.optional<QString>("recurrence_end");
    // Required, and kept exactly as stored.
    item.eventTimezone = r.required<QString>("event_timezone");
    // The key must be present as a list, though the list itself may be empty.
    item.assigneeIds = r.required<QList<QUuid>>("assignee_ids");
    item.createdBy = r.required<QUuid>("created_by");
    // The only field that depends on the format argument.
    item.createdAt = r.required<Timestamp>("created_at");
    return item;
}

Json CalendarItem::toJson(TimestampFormat format) const
{
    JsonObjectWriter w(format, 15);
    w.required("id", id)
        .required("title", title)
        .optional("description", description)
        .optional("color", color)
        .optional("recurrence", recurrence)
        .optional("project_id", projectId)
        .optional("organization_name", organizationName)
        .required("start_date", startDate)
        .optional("end_date", endDate)
        .required("all_day", allDay)
        .optional("recurrence_end", recurrenceEnd)
        .required("event_timezone", eventTimezone)
        .required("assignee_ids", assigneeIds)
        .required("created_by", createdBy)
        .required("created_at", createdAt);
    return std::move(w).finish();
}

size_t qHash(const CalendarItem &item, size_t seed)
{
    // Mixes every field operator== compares, so equal items always hash equally. The order differs
    // from the struct's, but it is fixed, so hashes stay consistent.
    return HashBuilder(seed)
        .add(item.id)
        .add(item.projectId)
        .add(item.organizationName)
        .add(item.title)
        .add(item.description)
        .add(item.startDate)
        .add(item.endDate)
        .add(item.allDay)
        .add(item.color)
        .add(item.recurrence)
        .add(item.recurrenceEnd)
        .add(item.eventTimezone)
        .add(item.assigneeIds)
        .add(item.createdBy)
        .add(item.createdAt)
        .result();
}
