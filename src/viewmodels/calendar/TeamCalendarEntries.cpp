/*
 * Builds the team calendar's entry list from stored events, tasks and projects. build reads each
 * event's schedule and reports unreadable ones through the callback. It expands repeating events,
 * through occurrenceCopies and repetitionDays, into dated copies inside the window around the
 * displayed month. Tasks are added once each when they are open, dated and in a team project.
 */
#include "viewmodels/calendar/TeamCalendarEntries.h"

#include "viewmodels/calendar/CalendarItemSchedule.h"
#include "viewmodels/calendar/CalendarWireDate.h"

namespace TeamCalendarEntries {

namespace {

QList<QDate> repetitionDays(const CalendarItemSchedule &schedule, QDate firstDay, QDate lastDay,
                            const CalendarContext &calendar)
{
    // occurrenceCopies calls this only for schedules that have a step.
    const RecurrenceStep step = *schedule.step;
    QDate cursor = calendar.day(schedule.start);
    // Walk forward from the series start until the window is reached, taking at most skipLimit
    // steps; a series that ends before the window gives nothing.
    for (int steps = 0; cursor < firstDay && steps < skipLimit; ++steps) {
        const QDate next = step.addTo(cursor);
        if (!next.isValid())
            break;
        if (schedule.endsBefore(next))
            return {};
        cursor = next;
    }
    // A cursor still before the window means the skip limit or an invalid date stopped the walk; a
    // cursor past lastDay means the first repetition falls after the window.
    if (cursor < firstDay || cursor > lastDay)
        return {};
    QList<QDate> days;
    // At most repetitionLimit days, stopping at the series end or past the window's last day.
    while (days.size() < repetitionLimit && !schedule.endsBefore(cursor)) {
        days.append(cursor);
        cursor = step.addTo(cursor);
        if (!cursor.isValid() || cursor > lastDay)
            break;
    }
    return days;
}

} // namespace

std::pair<Timestamp, Timestamp> window(Timestamp displayedMonth, const CalendarContext &calendar)
{
    const QDate month = calendar.day(displayedMonth);
    const QDate monthStart(month.year(), month.month(), 1);
    // Both weekdays go through the same %7+1 mapping, so their difference counts the days back to
    // the grid's first column. Example: a month start mapped to 4 with a first weekday mapped to 2
    // gives (4 - 2 + 7) % 7 = 2 days back.
    const int weekday = monthStart.dayOfWeek() % 7 + 1;
    const int first = calendar.firstWeekday() % 7 + 1;
    const QDate gridStart = monthStart.addDays(-((weekday - first + 7) % 7));
    // 41 days after the grid start closes a six-week grid of 42 days.
    const QDate gridEnd = gridStart.addDays(41);
    return {calendar.startOfDay(gridStart.addMonths(-1)), calendar.startOfDay(gridEnd.addMonths(1))};
}

QList<CalendarItem> occurrenceCopies(const CalendarItem &item, Timestamp windowStart, Timestamp windowEnd,
                                     const CalendarContext &calendar)
{
    const auto schedule = CalendarItemSchedule::read(item, calendar);
    if (!schedule)
        return {};
    if (!schedule->step)
        return {item};
    QList<CalendarItem> copies;
    for (const QDate day : repetitionDays(*schedule, calendar.day(windowStart), calendar.day(windowEnd), calendar)) {
        const Timestamp start = schedule->startOn(day, calendar);
        CalendarItem copy = item;
        copy.startDate = CalendarWireDate::format(start);
        // An end is written only when the item had one, and it keeps the schedule's duration from
        // the new start.
        if (item.endDate)
            copy.endDate = CalendarWireDate::format(start.addMicros(schedule->durationMicros()));
        copies.append(std::move(copy));
    }
    return copies;
}

bool isTeamProject(const Project &project)
{
    return !project.isArchived.value_or(false) && !project.isPersonal.value_or(false)
        && !project.name.startsWith(QStringLiteral("__personal__"));
}

QList<CalendarEntry> build(const QHash<QUuid, CalendarItem> &items, const QHash<QUuid, TaskItem> &tasks,
                           const QHash<QUuid, Project> &projects, Timestamp displayedMonth,
                           const CalendarContext &calendar, const UnreadableItem &unreadable)
{
    const auto [windowStart, windowEnd] = window(displayedMonth, calendar);
    QList<CalendarEntry> entries;
    for (const CalendarItem &item : items) {
        QString badText;
        // Unreadable events are reported and left out; readable ones are read again in
        // occurrenceCopies.
        if (!CalendarItemSchedule::read(item, calendar, &badText)) {
            if (unreadable)
                unreadable(item, badText);
            continue;
        }
        std::optional<Project> project;
        if (item.projectId) {
            // An unknown project id leaves the entry without a project.
            if (const auto found = projects.constFind(*item.projectId); found != projects.cend())
                project = *found;
        }
        for (CalendarItem &copy : occurrenceCopies(item, windowStart, windowEnd, calendar))
            entries.append(CalendarEntry::forItem(std::move(copy), project));
    }
    for (const TaskItem &task : tasks) {
        const auto project = projects.constFind(task.projectId);
        // Tasks are not clipped to the window: each open, dated task in a team project is added
        // once.
        if (task.isCompleted.value_or(false) || project == projects.cend() || !isTeamProject(*project) || !task.dueDate)
            continue;
        entries.append(CalendarEntry::forTask(task, *project, *task.dueDate));
    }
    return entries;
}

} // namespace TeamCalendarEntries
