#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "calendar_items": an event on the workspace calendar, identified by `id`.
// Start, end and repetition end stay exactly the backend's text ("yyyy-MM-dd…" dates or
// internet date-times); only the calendar logic reads them, so a row written in an unusual
// form still loads.
struct CalendarItem {
    QUuid id;
    std::optional<QUuid> projectId; // absent for an event of the whole workspace
    std::optional<QString> organizationName;
    QString title;
    std::optional<QString> description; // the event's notes
    QString startDate;
    std::optional<QString> endDate;
    bool allDay = false;
    std::optional<QString> color;         // six hexadecimal digits, optionally after "#"
    std::optional<QString> recurrence;    // a rule of which only its "FREQ=" word counts
    std::optional<QString> recurrenceEnd; // the last day of a repeating event, included
    QString eventTimezone;                // IANA identifier of the zone the event was made in
    QList<QUuid> assigneeIds;             // may be empty
    QUuid createdBy;
    Timestamp createdAt;

    static CalendarItem fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const CalendarItem &, const CalendarItem &) = default;
};

size_t qHash(const CalendarItem &item, size_t seed = 0);
