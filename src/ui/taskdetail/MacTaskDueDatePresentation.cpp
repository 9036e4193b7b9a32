/*
 * Computes the due date chip, the editor's texts and flags, and the pick rules, as static
 * functions over a TaskItem and a CalendarContext. The schedule lock feeds the editor's enabled
 * states and hint as well as both pick rules, so a completed recurring task cannot be rescheduled
 * through them. Days are compared by calendar day rather than by exact timestamp, and a date pick
 * is moved to noon of its day before it is compared or returned.
 */
#include "ui/taskdetail/MacTaskDueDatePresentation.h"

#include "services/domain/DateTemplateFormat.h"
#include "services/domain/RelativeDayLabel.h"
#include "ui/taskdetail/MacPanelDays.h"
#include "ui/taskrows/MacTaskRowPresentation.h"

namespace {

const QString separator = QStringLiteral(" \u00B7 ");

} // namespace

bool MacTaskDueDatePresentation::isScheduleLocked(const TaskItem &task)
{
    // Both conditions must hold: a completed task without a frequency stays editable, and so does
    // a task whose completion is unknown, because value_or yields false.
    return task.isCompleted.value_or(false) && task.recurrenceFrequency.has_value();
}

QString MacTaskDueDatePresentation::repeatLabel(const std::optional<TaskRecurrenceFrequency> &frequency)
{
    // This no-repeat wording is also the label of the first entry in repeatEntries.
    return frequency ? MacTaskRowPresentation::recurrenceLabel(*frequency) : QStringLiteral("Does not repeat");
}

QString MacTaskDueDatePresentation::dateText(Timestamp date, const CalendarContext &calendar)
{
    const QDate day = calendar.day(date);
    // Compares the date's year with today's year in the same calendar, so with today in 2026, a
    // date in 2026 uses the short template and Jan 5, 2027 gets the year template.
    const bool thisYear = day.year() == calendar.day(calendar.now()).year();
    return formatDateFromTemplate(day, thisYear ? QStringLiteral("MMMd") : QStringLiteral("MMMdy"), calendar.locale());
}

MacTaskDueDatePresentation::Chip MacTaskDueDatePresentation::chip(const TaskItem &task, const CalendarContext &calendar)
{
    // A task without a due date gets the add chip with hasDate false, even when it has a
    // frequency.
    if (!task.dueDate)
        return {QStringLiteral("calendar.badge.plus"), QStringLiteral("Add"), QStringLiteral("Set due date and repeat"),
                false};
    QString text = dateText(*task.dueDate, calendar);
    // The separator and repeat label are appended only when a frequency is set, giving the date
    // text, a middle dot, then the frequency's row label.
    if (task.recurrenceFrequency)
        text += separator + repeatLabel(task.recurrenceFrequency);
    return {QStringLiteral("calendar.badge.clock"), text, QStringLiteral("Edit due date and repeat"), true};
}

QString MacTaskDueDatePresentation::subtitle(const std::optional<Timestamp> &dueDate,
                                             const std::optional<TaskRecurrenceFrequency> &frequency,
                                             const CalendarContext &calendar)
{
    if (!dueDate)
        return QStringLiteral("Choose a day");
    // The no-repeat wording is never passed on here: without a frequency, relativeDayLabel
    // receives nullopt instead.
    const std::optional<QString> repeat = frequency ? std::optional(repeatLabel(frequency)) : std::nullopt;
    return relativeDayLabel(*dueDate, calendar.now(), repeat, calendar);
}

MacTaskDueDatePresentation::QuickTile MacTaskDueDatePresentation::tile(QString title, Timestamp date,
                                                                       const std::optional<Timestamp> &dueDate,
                                                                       const CalendarContext &calendar)
{
    // A tile is selected when the due date falls on the tile's calendar day, whatever the time of
    // day; with no due date, no tile is selected.
    const bool selected = dueDate && calendar.day(*dueDate) == calendar.day(date);
    return {std::move(title), dateText(date, calendar), date, selected};
}

MacTaskDueDatePresentation::QuickTile MacTaskDueDatePresentation::todayTile(const std::optional<Timestamp> &dueDate,
                                                                            const CalendarContext &calendar)
{
    return tile(QStringLiteral("Today"), calendar.now(), dueDate, calendar);
}

MacTaskDueDatePresentation::QuickTile MacTaskDueDatePresentation::tomorrowTile(const std::optional<Timestamp> &dueDate,
                                                                               const CalendarContext &calendar)
{
    const Timestamp now = calendar.now();
    // If adding one day fails, the tile falls back to now and shows today's date under the
    // Tomorrow title.
    return tile(QStringLiteral("Tomorrow"), calendar.addDays(now, 1).value_or(now), dueDate, calendar);
}

QList<MacTaskDueDatePresentation::RepeatEntry> MacTaskDueDatePresentation::repeatEntries()
{
    // The no-repeat entry sits at index 0, followed by the five frequencies in fixed order, six
    // entries in all.
    QList<RepeatEntry> entries{{repeatLabel(std::nullopt), std::nullopt}};
    for (const TaskRecurrenceFrequency frequency :
         {TaskRecurrenceFrequency::daily, TaskRecurrenceFrequency::weekly, TaskRecurrenceFrequency::biweekly,
          TaskRecurrenceFrequency::monthly, TaskRecurrenceFrequency::yearly})
        entries.append({repeatLabel(frequency), frequency});
    return entries;
}

bool MacTaskDueDatePresentation::isRepeatMenuEnabled(const std::optional<Timestamp> &dueDate, bool isScheduleLocked)
{
    // The repeat menu and the clear button share one rule: a due date must be set and the schedule
    // must not be locked.
    return dueDate && !isScheduleLocked;
}

bool MacTaskDueDatePresentation::showsClearDate(const std::optional<Timestamp> &dueDate, bool isScheduleLocked)
{
    return dueDate && !isScheduleLocked;
}

std::optional<QString> MacTaskDueDatePresentation::hint(const std::optional<Timestamp> &dueDate, bool isScheduleLocked)
{
    // The missing date is checked first, so its hint wins even when the lock flag is also true.
    if (!dueDate)
        return QStringLiteral("Choose a due date before adding a repeat.");
    if (isScheduleLocked)
        return QStringLiteral("Completed occurrences keep their schedule.");
    return std::nullopt;
}

Timestamp MacTaskDueDatePresentation::calendarAnchor(const std::optional<Timestamp> &dueDate,
                                                     const CalendarContext &calendar)
{
    // A set due date is used as it is, time of day included; only the fallback today is moved to
    // noon.
    return dueDate ? *dueDate : MacPanelDays::dueDateAtNoon(calendar.now(), calendar);
}

std::optional<Timestamp> MacTaskDueDatePresentation::datePickToWrite(const TaskItem &task, Timestamp picked,
                                                                     const CalendarContext &calendar)
{
    if (isScheduleLocked(task))
        return std::nullopt;
    const Timestamp noon = MacPanelDays::dueDateAtNoon(picked, calendar);
    // Picking the current due day writes nothing: a task due Dec 13 at 9:00 and a pick of Dec 13
    // at 18:00 both fall on Dec 13.
    if (task.dueDate && calendar.day(*task.dueDate) == calendar.day(noon))
        return std::nullopt;
    return noon;
}

bool MacTaskDueDatePresentation::writesRecurrencePick(const TaskItem &task,
                                                      const std::optional<TaskRecurrenceFrequency> &frequency)
{
    // No write without a due date, on a locked schedule, or when the choice equals the current
    // frequency, and nullopt against nullopt also counts as equal.
    return task.dueDate && !isScheduleLocked(task) && task.recurrenceFrequency != frequency;
}
