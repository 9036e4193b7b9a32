/*
 * Sorts a task into a This Week section by whole calendar days and gives the Monday starts of this
 * week and the next; the calendar context decides which day each timestamp falls on.
 */
#include "models/ThisWeekTaskBucket.h"

namespace {

// The Monday of the week that contains `day`.
QDate mondayOf(QDate day)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so for a Wednesday 1 - 3 = -2 days steps
    // back to Monday.
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

Timestamp ThisWeekTaskBucket::weekStart(Timestamp time, const CalendarContext &calendar)
{
    return calendar.startOfDay(mondayOf(calendar.day(time)));
}

Timestamp ThisWeekTaskBucket::nextWeekStart(Timestamp time, const CalendarContext &calendar)
{
    return calendar.startOfDay(mondayOf(calendar.day(time)).addDays(7));
}

std::optional<ThisWeekTaskBucket> ThisWeekTaskBucket::bucket(std::optional<Timestamp> dueDate,
                                                             std::optional<bool> isCompleted,
                                                             std::optional<Timestamp> completedAt, Timestamp now,
                                                             const CalendarContext &calendar)
{
    const QDate today = calendar.day(now);
    const QDate monday = mondayOf(today);
    const QDate sunday = monday.addDays(6);

    // A completed task is judged by its completion day alone and its due date is ignored; without
    // a completion time it lands nowhere.
    if (isCompleted.value_or(false)) {
        if (!completedAt)
            return std::nullopt;
        const QDate completedDay = calendar.day(*completedAt);
        if (completedDay >= monday && completedDay <= sunday)
            return completedThisWeek;
        return std::nullopt;
    }

    if (!dueDate)
        return std::nullopt;
    const QDate dueDay = calendar.day(*dueDate);
    // Positive when the task is due after today: a task due Thursday, seen on a Tuesday, gives 2
    // and so lands in thisWeek.
    const qint64 days = today.daysTo(dueDay);
    if (days <= 0)
        return ThisWeekTaskBucket::today; // overdue tasks are shown with today's
    // Before the week tests: on a Sunday, a task due on Monday is tomorrow's.
    if (days == 1)
        return tomorrow;
    if (dueDay <= sunday)
        return thisWeek;
    if (dueDay <= sunday.addDays(7))
        return nextWeek;
    return std::nullopt;
}
