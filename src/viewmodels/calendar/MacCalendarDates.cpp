/*
 * Does the day and week arithmetic on local QDate values of the calendar and turns the results
 * back into timestamps through startOfDay or CalendarWallTime. A wall time that does not exist
 * falls back to the start of its day.
 */
#include "viewmodels/calendar/MacCalendarDates.h"
#include "platform/foundation/CalendarWallTime.h"

namespace MacCalendarDates {

namespace {

// Qt counts Monday 1 ... Sunday 7; the week rule counts Sunday 1 ... Saturday 7.
int gregorianWeekday(int qtWeekday)
{
    return qtWeekday % 7 + 1;
}

QDate firstDayOfWeek(QDate day, const CalendarContext &calendar)
{
    const int weekday = gregorianWeekday(day.dayOfWeek());
    const int first = gregorianWeekday(calendar.firstWeekday());
    // For a Wednesday (4 in this count) in weeks starting on Sunday (1), (4 - 1 + 7) % 7 is 3, so
    // it steps back three days. The +7 keeps the remainder from going negative.
    return day.addDays(-((weekday - first + 7) % 7));
}

} // namespace

Timestamp startOfWeek(Timestamp time, const CalendarContext &calendar)
{
    return calendar.startOfDay(firstDayOfWeek(calendar.day(time), calendar));
}

QList<Timestamp> weekDays(Timestamp time, const CalendarContext &calendar)
{
    const QDate first = firstDayOfWeek(calendar.day(time), calendar);
    QList<Timestamp> days;
    for (int offset = 0; offset < 7; ++offset)
        days.append(calendar.startOfDay(first.addDays(offset)));
    return days;
}

Timestamp endOfDay(Timestamp time, const CalendarContext &calendar)
{
    const QDate day = calendar.day(time);
    return CalendarWallTime::wallTime(calendar, day, QTime(23, 59, 59)).value_or(calendar.startOfDay(day));
}

Timestamp noonOfDay(Timestamp time, const CalendarContext &calendar)
{
    const QDate day = calendar.day(time);
    return CalendarWallTime::wallTime(calendar, day, QTime(12, 0)).value_or(calendar.startOfDay(day));
}

QList<Timestamp> daysInRange(Timestamp start, Timestamp end, const CalendarContext &calendar)
{
    QList<Timestamp> days;
    const QDate last = calendar.day(end);
    // An end on an earlier day than the start yields an empty list, and the loop stops if adding a
    // day gives an invalid date.
    for (QDate day = calendar.day(start); day.isValid() && day <= last; day = day.addDays(1))
        days.append(calendar.startOfDay(day));
    return days;
}

} // namespace MacCalendarDates
