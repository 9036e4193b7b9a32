#pragma once

#include "platform/foundation/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// A new calendar event as sent: all thirteen keys always, a missing value as null. The backend
// assigns "id" and "created_at". Dates are the calendar's own texts, passed through unread.
struct CalendarItemInsertPayload {
    QString title;
    QString startDate;
    std::optional<QString> endDate;
    bool allDay = false;
    std::optional<QString> description;
    std::optional<QString> color;
    std::optional<QUuid> projectId;
    std::optional<QString> organizationName;
    std::optional<QString> recurrence;
    std::optional<QString> recurrenceEnd;
    QString eventTimezone; // an IANA identifier
    QList<QUuid> assigneeIds;
    QUuid createdBy;

    Json toJson() const;

    friend bool operator==(const CalendarItemInsertPayload &, const CalendarItemInsertPayload &) = default;
};
