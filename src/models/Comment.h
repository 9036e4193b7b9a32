#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One row of "comments": a remark on a project or a task, optionally answering another
// comment. Identified by `id`.
struct Comment {
    QUuid id;
    std::optional<QUuid> projectId;
    std::optional<QUuid> taskId;
    QUuid userId; // the author
    QString content;
    Timestamp createdAt;
    std::optional<QUuid> parentId; // the comment this one answers

    static Comment fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const Comment &, const Comment &) = default;
};

size_t qHash(const Comment &comment, size_t seed = 0);
