#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

// One row of "task_attachments": a file attached to a task, identified by `id`. The bytes live
// in the "task-attachments" bucket under `storagePath`.
struct TaskAttachment {
    QUuid id;
    QUuid taskId;
    std::optional<QUuid> uploadedBy;
    QString originalName; // the file name as uploaded, shown to people
    QString storagePath;  // relative to the bucket
    QString mimeType;
    qint64 sizeBytes = 0;
    Timestamp createdAt;

    static TaskAttachment fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const TaskAttachment &, const TaskAttachment &) = default;
};

size_t qHash(const TaskAttachment &attachment, size_t seed = 0);
