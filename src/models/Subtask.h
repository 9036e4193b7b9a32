#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One entry of a task's checklist. The checklist is stored as a JSON array of these inside the
// task's "subtasks" text, with the field names as keys. Pages address an entry by its position.
struct Subtask {
    QString text;
    bool done = false;
    std::optional<QUuid> completedByUserId;
    std::optional<QList<QUuid>> mentionedUserIds;

    static Subtask fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const Subtask &, const Subtask &) = default;
};

size_t qHash(const Subtask &subtask, size_t seed = 0);
