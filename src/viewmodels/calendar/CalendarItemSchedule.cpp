/*
 * Reads a calendar item's wire dates into a schedule of start, optional end, last recurrence day
 * and repeat step. It also places the start's time of day onto other days. Reading stops at the
 * first field that fails to parse and reports that field's raw text.
 */
#include "viewmodels/calendar/CalendarItemSchedule.h"
#include "platform/foundation/CalendarWallTime.h"

#include "viewmodels/calendar/CalendarWireDate.h"

std::optional<CalendarItemSchedule> CalendarItemSchedule::read(const CalendarItem &item,
                                                               const CalendarContext &calendar, QString *unreadable)
{
    // Writes the failing text only when the caller gave a place for it; the empty result is
    // returned either way.
    const auto fail = [&](const QString &text) {
        if (unreadable)
            *unreadable = text;
        return std::optional<CalendarItemSchedule>();
    };
    const auto start = CalendarWireDate::parse(item.startDate, calendar);
    if (!start)
        return fail(item.startDate);
    // The optional parts start empty and are filled only when the item has them.
    CalendarItemSchedule schedule{*start, std::nullopt, std::nullopt, std::nullopt};
    if (item.endDate) {
        schedule.end = CalendarWireDate::parse(*item.endDate, calendar);
        if (!schedule.end)
            return fail(*item.endDate);
    }
    if (item.recurrenceEnd) {
        const auto lastDay = CalendarWireDate::parse(*item.recurrenceEnd, calendar);
        if (!lastDay)
            return fail(*item.recurrenceEnd);
        // Only the day is kept, through calendar.day, and the recurrence end's time of day is
        // dropped.
        schedule.lastDay = calendar.day(*lastDay);
    }
    if (item.recurrence)
        schedule.step = recurrenceStep(*item.recurrence);
    return schedule;
}

QTime CalendarItemSchedule::timeOfDay(const CalendarContext &calendar) const
{
    const QTime time = calendar.localDateTime(start).time();
    // Drops milliseconds, keeping hour, minute and second.
    return QTime(time.hour(), time.minute(), time.second());
}

Timestamp CalendarItemSchedule::startOn(QDate day, const CalendarContext &calendar) const
{
    // When wallTime gives no timestamp for this time on that day, the occurrence starts at the
    // beginning of the day instead.
    return CalendarWallTime::wallTime(calendar, day, timeOfDay(calendar)).value_or(calendar.startOfDay(day));
}
