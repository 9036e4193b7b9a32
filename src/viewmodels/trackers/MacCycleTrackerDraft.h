#pragma once

#include "models/CycleTracker.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "services/tasks/CycleTrackerRepository.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The editable settings of one tracker as the editor holds them: name and unit as typed, and the
// schedule with the values of hidden controls kept (switching the cycle back restores them).
// `configuration` drops what does not apply when it is saved. Weekdays: 1 = Sunday … 7 = Saturday.
struct MacCycleTrackerDraft {
    static constexpr qint64 defaultWeeklyDueWeekday = 6; // Friday

    QString name;
    QString unitLabel;
    qint64 target = 10;
    CycleTracker::Cycle cycle = CycleTracker::Cycle::monthly;
    std::optional<qint64> monthlyCheckpointWeekday;
    qint64 weeklyDueWeekday = defaultWeeklyDueWeekday;
    bool paceEnabled = false;
    QList<QUuid> assigneeIds;

    // A new tracker's defaults without `tracker`, else its settings.
    static MacCycleTrackerDraft fromTracker(const std::optional<CycleTracker> &tracker);

    bool nameIsValid() const;
    bool targetIsValid() const { return target >= 1; }

    // What saving this draft writes over `existing` (none when creating). A new tracker, or one
    // whose cycle changes, starts the period that holds `now` with nothing counted; otherwise the
    // progress columns are left out, so a count made since the editor opened is kept.
    CycleTrackerRepository::Configuration configuration(const std::optional<CycleTracker> &existing, bool isPersonal,
                                                        Timestamp now, const CalendarContext &calendar) const;

    friend bool operator==(const MacCycleTrackerDraft &, const MacCycleTrackerDraft &) = default;
};
