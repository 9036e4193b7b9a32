#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "status_updates": a progress note on a task or a calendar event (a row may name
// neither), identified by `id`.
struct StatusUpdate {
    QUuid id;
    std::optional<QUuid> taskId;
    std::optional<QUuid> calendarItemId;
    QUuid userId;   // the author
    QString status; // "in_progress" from this client; any other word is kept as it is
    std::optional<QString> message;
    std::optional<Timestamp> createdAt;
    std::optional<Timestamp> updatedAt; // absent for an update never edited

    static StatusUpdate fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const StatusUpdate &, const StatusUpdate &) = default;
};

size_t qHash(const StatusUpdate &update, size_t seed = 0);
