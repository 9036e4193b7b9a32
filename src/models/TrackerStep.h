#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

// One row of "tracker_steps": a milestone of a project, identified by `id`.
// `dueDate` travels as a "yyyy-MM-dd" day in every coder, read and written in the system's time
// zone, and is held as the instant that day begins. A day text that does not read leaves the
// step without a due date rather than failing the row.
struct TrackerStep {
    QUuid id;
    QUuid projectId;
    QString title;
    std::optional<QString> description;
    qint64 position = 0; // ascending within a project
    bool isCompleted = false;
    std::optional<Timestamp> completedAt;
    std::optional<Timestamp> dueDate;
    Timestamp createdAt;

    static TrackerStep fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    // The due-day text form: the start of that day in the system's time zone, or nothing when
    // the text is not exactly a valid "yyyy-MM-dd" day.
    static std::optional<Timestamp> parseDueDay(const QString &text);
    // The "yyyy-MM-dd" day (system time zone) that contains `dueDate`.
    static QString formatDueDay(Timestamp dueDate);

    friend bool operator==(const TrackerStep &, const TrackerStep &) = default;
};

size_t qHash(const TrackerStep &step, size_t seed = 0);
