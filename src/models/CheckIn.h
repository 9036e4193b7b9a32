#pragma once

#include "models/CheckInUpdate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "check_ins": a member's daily check-in, identified by `id`, with its follow-ups
// nested under "check_in_updates". `updates` is absent when the row was read without them;
// absent and empty both mean no follow-ups, but they are different values.
struct CheckIn {
    QUuid id;
    QUuid userId; // the author
    QString organizationName;
    QString message;
    Timestamp createdAt;
    QString localCalendarDate; // "yyyy-MM-dd" in the author's calendar, not derived from createdAt
    std::optional<QList<CheckInUpdate>> updates;

    static CheckIn fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const CheckIn &, const CheckIn &) = default;
};

size_t qHash(const CheckIn &checkIn, size_t seed = 0);
