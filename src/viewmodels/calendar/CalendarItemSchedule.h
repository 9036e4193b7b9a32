#pragma once

#include "models/CalendarItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "services/domain/RecurrenceStep.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <optional>

// A calendar item's wire dates read once: its start, its end, its repeat step and the last day of
// its series. An item with a date that does not read has no schedule; it stays off the calendar
// instead of showing as an event happening now or a series cut at today.
struct CalendarItemSchedule {
    Timestamp start;
    std::optional<Timestamp> end;
    std::optional<RecurrenceStep> step; // absent: the item does not repeat
    std::optional<QDate> lastDay;       // the local day of `recurrenceEnd`, included

    // Nothing when `startDate`, a present `endDate` or a present `recurrenceEnd` does not read;
    // `unreadable` then names the text that failed.
    static std::optional<CalendarItemSchedule> read(const CalendarItem &item, const CalendarContext &calendar,
                                                    QString *unreadable = nullptr);

    // The item's length in whole microseconds; 0 without an end (negative when it ends first).
    qint64 durationMicros() const { return end ? start.microsTo(*end) : 0; }
    // The series start's local time of day, whole seconds.
    QTime timeOfDay(const CalendarContext &calendar) const;
    // The repetition on `day`: the series' time of day there (after a gap, the earlier of two).
    Timestamp startOn(QDate day, const CalendarContext &calendar) const;
    bool endsBefore(QDate day) const { return lastDay && *lastDay < day; }
};
