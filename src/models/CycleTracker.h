#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// One row of "cycle_trackers": a project's recurring quota, identified by `id`. Members count
// `unitLabel` towards `target` in every weekly or monthly cycle; the row carries the current
// period and the count reached in it. Weekday numbers: 1 is Sunday, 2 Monday … 7 Saturday.
struct CycleTracker {
    enum class Cycle { weekly, monthly };

    QUuid id;
    QUuid projectId;
    QString name;
    QString unitLabel; // what is counted, e.g. "posts"
    qint64 target = 0;
    Cycle cycle = Cycle::weekly;
    std::optional<qint64> monthlyDueDay; // a day beyond the month's length means its last day
    std::optional<qint64> monthlyCheckpointWeekday;
    std::optional<qint64> weeklyDueWeekday;
    QString currentPeriodStart; // day key "yyyy-MM-dd", kept as text exactly as stored
    qint64 currentCount = 0;
    QList<QUuid> assigneeIds; // empty when unassigned (also when the row carries none)
    bool paceEnabled = false;
    std::optional<double> pacePerWeek;
    qint64 position = 0; // ascending within a project
    Timestamp createdAt;
    Timestamp updatedAt;

    static CycleTracker fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    // A copy moved to another period and/or count; every other field, `updatedAt` included,
    // is kept.
    CycleTracker withProgress(std::optional<QString> periodStart, std::optional<qint64> count) const;

    friend bool operator==(const CycleTracker &, const CycleTracker &) = default;
};

template <>
struct RawValueTraits<CycleTracker::Cycle> {
    static constexpr std::string_view typeName = "CycleTracker.Cycle";
    static constexpr std::array<std::pair<CycleTracker::Cycle, std::string_view>, 2> cases{{
        {CycleTracker::Cycle::weekly, "weekly"},
        {CycleTracker::Cycle::monthly, "monthly"},
    }};
};

size_t qHash(const CycleTracker &tracker, size_t seed = 0);
