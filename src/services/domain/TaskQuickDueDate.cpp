#include "services/domain/TaskQuickDueDate.h"
#include "platform/foundation/CalendarWallTime.h"

namespace {

// Days from `day` to the next Monday: 1 on a Sunday, 6 on a Tuesday, 7 on a Monday.
int daysToNextMonday(QDate day)
{
    const int gregorianWeekday = day.dayOfWeek() % 7 + 1; // 1 Sunday ... 7 Saturday
    const int days = (9 - gregorianWeekday) % 7;
    return days == 0 ? 7 : days;
}

Timestamp chosenDay(TaskQuickDueDate pick, Timestamp now, const CalendarContext &calendar)
{
    switch (pick) {
    case TaskQuickDueDate::today:
        return now;
    case TaskQuickDueDate::tomorrow:
        return calendar.addDays(now, 1).value_or(now);
    case TaskQuickDueDate::nextWeek:
        return calendar.addDays(now, daysToNextMonday(calendar.day(now))).value_or(now);
    }
    return now;
}

} // namespace

Timestamp dueDate(TaskQuickDueDate pick, Timestamp now, const CalendarContext &calendar)
{
    const Timestamp day = chosenDay(pick, now, calendar);
    return CalendarWallTime::wallTime(calendar, calendar.day(day), QTime(12, 0)).value_or(day);
}
