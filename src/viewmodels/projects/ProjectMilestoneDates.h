#pragma once

#include "models/TrackerStep.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>

// The milestones card's dates: the date line under each milestone (what it says, which date its
// calendar opens on, whether it may be cleared, its colour) and what a date picked on it writes.
// An open milestone shows and edits its due date, red once its day is past; a done one shows and
// sets its completed date, which is written at noon of the picked day and never cleared here.
class ProjectMilestoneDates {
public:
    enum class Tint { secondary, muted, destructive };
    struct Face {
        QString label;
        std::optional<Timestamp> date;
        bool allowsClearing = false;
        Tint tint = Tint::secondary;

        friend bool operator==(const Face &, const Face &) = default;
    };
    // What a pick on a milestone's date line writes.
    struct Write {
        enum class Kind { nothing, dueDate, completedDate };
        Kind kind = Kind::nothing;
        std::optional<Timestamp> date;

        friend bool operator==(const Write &, const Write &) = default;
    };

    // The abbreviated month and the day, in the calendar's locale and order, without the year.
    static QString label(Timestamp date, const CalendarContext &calendar);
    // 12:00:00 of the date's day in the calendar.
    static Timestamp atNoon(Timestamp date, const CalendarContext &calendar);
    // Due on a day before today's, and not done.
    static bool isOverdue(const TrackerStep &step, Timestamp now, const CalendarContext &calendar);
    static Face face(const TrackerStep &step, Timestamp now, const CalendarContext &calendar);
    // `picked` none is "Clear".
    static Write pick(const TrackerStep &step, std::optional<Timestamp> picked, const CalendarContext &calendar);
    static QString tintName(Tint tint);
};
