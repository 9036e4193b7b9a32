#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "notifications": an in-app message for one recipient, identified by `id`.
// Only `read` changes in place (marking a notification read writes "read" alone).
struct AppNotification {
    QUuid id;
    QUuid userId; // the recipient
    QString message;
    std::optional<QUuid> taskId;
    std::optional<QUuid> projectId;
    bool read = false;
    Timestamp createdAt;
    std::optional<QUuid> actorId; // whose action caused the notification

    static AppNotification fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const AppNotification &, const AppNotification &) = default;
};

size_t qHash(const AppNotification &notification, size_t seed = 0);
