/*
 * Builds calendar entries for expansion and date cases: events from wire date strings with
 * optional end, rule and series end, and tasks due on a given day. Ids come from small integers,
 * with events, projects and tasks kept in separate ranges.
 */
#pragma once

#include "models/CalendarItem.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "viewmodels/calendar/CalendarEntry.h"

#include <QtCore/QUuid>

#include <optional>

// Small calendar rows for the tests: an event with the dates that matter, a dated task.
namespace CalendarRows {

inline QUuid idFor(int n)
{
    // The last group is n padded to twelve digits, so idFor(2) ends in 000000000002.
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline CalendarItem item(int n, QString start, std::optional<QString> end = std::nullopt,
                         std::optional<QString> rule = std::nullopt, std::optional<QString> seriesEnd = std::nullopt,
                         bool allDay = false)
{
    CalendarItem row;
    row.id = idFor(n);
    row.title = QStringLiteral("Event %1").arg(n);
    row.startDate = std::move(start);
    row.endDate = std::move(end);
    row.recurrence = std::move(rule);
    row.recurrenceEnd = std::move(seriesEnd);
    row.allDay = allDay;
    // Every event carries the UTC zone, so its own zone never shifts the dates given.
    row.eventTimezone = QStringLiteral("UTC");
    return row;
}

inline CalendarEntry event(int n, QString start, std::optional<QString> end = std::nullopt,
                           std::optional<QString> rule = std::nullopt, std::optional<QString> seriesEnd = std::nullopt,
                           bool allDay = false)
{
    // Events go through CalendarEntry::forItem with no second value, so only the item's fields
    // matter.
    return CalendarEntry::forItem(
        item(n, std::move(start), std::move(end), std::move(rule), std::move(seriesEnd), allDay), std::nullopt);
}

inline Project project(int n)
{
    Project row;
    // The offset keeps project ids clear of event ids for n under 1000.
    row.id = idFor(1000 + n);
    row.name = QStringLiteral("Project %1").arg(n);
    row.organizationName = QStringLiteral("Studio");
    return row;
}

inline TaskItem task(int n, std::optional<Timestamp> due = std::nullopt)
{
    TaskItem row;
    // Tasks use offset 2000 and all belong to project(1).
    row.id = idFor(2000 + n);
    row.title = QStringLiteral("Task %1").arg(n);
    row.projectId = project(1).id;
    row.dueDate = due;
    return row;
}

inline CalendarEntry taskEntry(int n, Timestamp day)
{
    // The task is due on the day it is placed on, so its due date and calendar day agree.
    return CalendarEntry::forTask(task(n, day), project(1), day);
}

} // namespace CalendarRows
